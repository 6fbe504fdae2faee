#pragma once
// Runs the routines of one engine: they resume once per frame at FrameStage::Routines, in the
// order they were started. A routine that yields at some point of a frame goes on no earlier than
// the next frame.
//
// Two kinds:
// - Per-object routines, started on a component: stopped when the component is destroyed or its
//   object is no longer active in the hierarchy. That is looked at on each resume, so a routine
//   whose object is switched off stops at its next resume, without running further (an object
//   switched off and on again within one frame keeps its routines).
// - Global routines, independent of any object's activity, with an optional owner whose
//   destruction stops them.
//
// A failure inside a routine ends it and goes to the log.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

class RoutineScheduler : public EngineService {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current() { return Engine::Current().Get<RoutineScheduler>(); }

    // A routine of the component's object. On an object that is not active it does not start
    // (a warning is logged) and the handle reads as stopped.
    RoutineHandle Start(Component& component, Routine routine);
    // A routine of nobody's in particular; it stops when `owner` (if given) is destroyed.
    RoutineHandle StartGlobal(Routine routine, const Object* owner = nullptr);

    int RunningCount() const { return static_cast<int>(order_.size() - holes_); }

    // The frame's work; the engine calls it at FrameStage::Routines.
    void ResumeAll();

private:
    friend class RoutineHandle;

    struct Slot {
        Routine::Handle frame;
        uint64_t serial = 0;  // 0 when free
        bool perObject = false;
        bool running = false;
        bool stopped = false;
        RefBase owner;
        Component* component = nullptr;
        Resume wait;
        double waited = 0;
        int yieldFrame = 0;
        uint32_t orderPos = 0;
    };
    static constexpr uint32_t kHole = 0xffffffffu;

    RoutineHandle Launch(Routine routine, bool perObject, const Object* owner,
                         Component* component);
    bool OwnerAlive(const Slot& s) const;
    bool Ready(Slot& s, float deltaTime, float unscaledDeltaTime);
    // Runs the routine up to its next yield; finishes it when it ends.
    void Step(uint32_t index);
    void Stop(uint32_t index, uint64_t serial);
    void Finish(uint32_t index);
    void Compact();

    Engine& engine_;
    int hook_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // running routines in start order; kHole for gaps
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace engine
