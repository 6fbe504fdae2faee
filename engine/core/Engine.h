#pragma once
// The engine: time, the frame, the scenes and the per-engine services of every module.
// One engine is current at a time; the static facades (Time, Application, GameObject::Create)
// act on it. Tests make one per test.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/FrameStage.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

// Base of a module's per-engine state (the tween manager, the input system, ...). Made on first
// use with a constructor taking the engine, destroyed with the engine in reverse order.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// A list of components with per-frame work. Adding and removing is constant time; components
// added while the list is walked are first called on the next walk.
class UpdateList {
public:
    using Call = void (*)(Component*);
    // `callback` names the call in the log line of a component whose call fails; the walk goes
    // on with the next component.
    explicit UpdateList(const char* callback = "Per-frame work") : callback_(callback) {}
    void Add(Component* c, Call call, int order, int& slot);
    void Remove(int order, int& slot);
    // Calls every listed component.
    void CallAll();
    size_t size() const { return live_; }

private:
    // What the walk reads, packed: the components in order, and runs of them that share a call
    // (a run ends before `end`), so the walk reads one pointer a component, as a loop of virtual
    // calls does. Where each component keeps its slot lies apart, read only when the list is
    // compacted.
    struct Run {
        Call call;
        size_t end;
    };
    struct Entry {
        Component* c;
        Call call;
    };
    struct Bucket {
        std::vector<Component*> items;
        std::vector<int*> slots;
        std::vector<Run> runs;
        // Added while the list is walked, appended once no walk is on: the entries a walk reads
        // never move under it, so it holds their address instead of reading it after each call.
        std::vector<Entry> added;
        std::vector<int*> addedSlots;
        size_t holes = 0;
    };
    static void Append(Bucket& b, Component* c, Call call, int* slot);
    void Compact(Bucket& b);
    std::map<int, Bucket> buckets_;
    size_t live_ = 0;
    int walking_ = 0;
    const char* callback_;
};

// Marks a step that runs on a thread other than the engine's (the phone's interface thread).
// Engine state must not change inside one: the setters that guard it throw std::logic_error.
class ForeignThreadScope {
public:
    ForeignThreadScope();
    ~ForeignThreadScope();
    ForeignThreadScope(const ForeignThreadScope&) = delete;
    ForeignThreadScope& operator=(const ForeignThreadScope&) = delete;
    static bool active();
};
// Throws std::logic_error naming `what` inside a foreign-thread step.
void CheckMainThread(const char* what);

class Engine {
public:
    // The fixed step, in seconds of scaled time. Each frame runs as many steps as the scaled
    // time gathered since the last one holds, at most kMaxFixedStepsPerFrame: after a long stall
    // the rest is dropped rather than caught up, so a slow frame does not make the next slower.
    // At time scale 0 no time gathers and no step runs.
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is current; throws when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of dt seconds (unscaled), in the fixed stage order.
    void Step(float dt);
    // Steps n frames of dt.
    void StepFrames(int n, float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    FrameStage stage() const { return stage_; }
    bool inFrame() const { return inFrame_; }

    // Work that a module does at a stage of every frame. Hooks of a stage run in order of
    // `order`, then of adding.
    int AddStageHook(FrameStage stage, std::function<void()> hook, int order = 0);
    void RemoveStageHook(int id);

    // Runs the callback on the main thread at the next frame's queue stage. Safe from any thread.
    void Post(std::function<void()> callback);
    // The same on behalf of an owner: dropped when the owner is destroyed before the queue runs.
    void Post(std::function<void()> callback, const Object* owner);

    template <class T>
    T& Get();
    template <class T>
    T* Find() const;

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& dontDestroyScene() { return *dontDestroy_; }
    // Makes a new loaded scene; the first one made is active.
    Scene& CreateScene(const std::string& name);
    void SetActiveScene(Scene& scene);
    // Destroys every object of the scene now (OnDisable, OnDestroy) and forgets it.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> loadedScenes() const;

    // Runs the deferred destructions now (the frame does it at its destruction stage).
    void FlushDestroyed();

    // Components with per-frame work.
    size_t updateCount() const { return updates_.size(); }
    // Fixed steps run in the last frame.
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

    // Called by objects.
    void QueueDestroy(std::shared_ptr<Object> obj);
    void QueueStart(Component* c);
    // A queued component is being freed before its Start ran.
    void ForgetStart(Component* c);
    void EnableComponent(Component* c);   // OnEnable and the per-frame lists
    void DisableComponent(Component* c);  // OnDisable and out of the lists
    // Delivered to every active component of the loaded scenes.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

private:
    friend class GameObject;
    void RunStage(FrameStage s);
    void RunStarts();
    void SqueezeStarts();
    void RunFixedSteps();
    void DestroyAllScenes();
    void DestroyRoots(Scene& scene);
    // An object destroyed during a destruction pass leaves its parent's or scene's list here:
    // marked now, swept out of each such list once when the pass ends, in order.
    void NoteLeaving(GameObject* child, GameObject* parent, Scene* scene);
    void TidyLeftLists();
    static void SweepLeft(ObjectList& list, std::vector<std::shared_ptr<GameObject>>& swept);

    TimeState time_;
    FrameStage stage_ = FrameStage::Time;
    bool inFrame_ = false;

    // The function lives on the heap, so a walk calls it in place (no copy) even when the list
    // grows or the hook is removed during its own call; a removed hook is only marked then.
    struct Hook {
        int id;
        int order;
        std::unique_ptr<std::function<void()>> fn;
        bool live = true;
    };
    std::vector<Hook> hooks_[kFrameStageCount];
    int nextHookId_ = 1;

    std::vector<std::function<void()>> posted_;
    std::unique_ptr<struct PostQueue> postQueue_;

    // Services by a small number given to each service type on first use (not by a hash of the
    // type), in the order of making.
    std::vector<EngineService*> serviceSlots_;
    std::vector<std::unique_ptr<EngineService>> services_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroy_ = nullptr;

    std::vector<std::shared_ptr<Object>> destroyQueue_;
    int destroyPass_ = 0;  // FlushDestroyed calls running
    std::vector<std::shared_ptr<GameObject>> leftParents_;
    std::vector<Scene*> leftScenes_;
    // Components waiting for their Start, in the order enabled. A component freed meanwhile
    // leaves a hole (no reference here keeps its memory); the holes are squeezed out when they
    // are half the queue.
    std::vector<Component*> startQueue_;
    size_t startHoles_ = 0;
    bool runningStarts_ = false;
    UpdateList updates_{"Update"};
    UpdateList lateUpdates_{"LateUpdate"};
    UpdateList fixedUpdates_{"FixedUpdate"};
    // Scaled time not yet spent on fixed steps. Double, and the step taken away as the float it
    // is, so that frames of the step's own length give one step each, for ever.
    double fixedTimeAhead_ = 0;
    int fixedStepsLastFrame_ = 0;

    Engine* previous_ = nullptr;
};

namespace detail {
size_t NewServiceSlot();
template <class T>
size_t ServiceSlot() {
    static const size_t slot = NewServiceSlot();
    return slot;
}
}  // namespace detail

template <class T>
T& Engine::Get() {
    const size_t slot = detail::ServiceSlot<T>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot])
        return *static_cast<T*>(serviceSlots_[slot]);
    auto svc = std::make_unique<T>(*this);
    T* raw = svc.get();
    services_.push_back(std::move(svc));
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = raw;
    return *raw;
}

template <class T>
T* Engine::Find() const {
    const size_t slot = detail::ServiceSlot<T>();
    return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
}

}  // namespace engine
