#pragma once
// Scripted fingers for tests and the headless runner. Each finger follows its own list of steps,
// one step a frame, fed to the touch input at the input stage just before it reads its events;
// the fingers of several scripts move side by side. Screen points are pixels, y up.
//
//     auto& drv = FingerDriver::Current();
//     drv.NewFinger().Down({100, 200}).MoveTo({300, 200}, 10).Up();
//     drv.Tap({540, 960});
//     drv.Run(1 / 60.0f);

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace engine {

class Touch;

class FingerDriver : public EngineService {
public:
    class Script {
    public:
        // Goes down at p: one frame. Throws std::logic_error when the finger is already down.
        Script& Down(const Vector2& p);
        // Moves in a straight line, one step a frame, arriving after `frames` frames.
        Script& MoveTo(const Vector2& p, int frames = 1);
        // Moves through the points, evenly by length over `frames` frames, ending at the last.
        Script& Along(const std::vector<Vector2>& path, int frames);
        // Stays where it is for `frames` frames.
        Script& Hold(int frames = 1);
        // Lifts where it is: one frame.
        Script& Up();

        // Steps not yet fed.
        size_t pending() const { return steps_.size(); }

    private:
        friend class FingerDriver;
        struct Step {
            enum Kind { Down, Move, Hold, Up } kind;
            Vector2 position;
        };
        void RequireDown(const char* what) const;
        int pointer_ = 0;
        bool plannedDown_ = false;
        Vector2 cursor_;
        std::deque<Step> steps_;
    };

    explicit FingerDriver(Engine& engine);
    ~FingerDriver() override;
    static FingerDriver& Current();

    // A new finger; its first step is fed at the next frame's input stage. The script stays valid
    // for the engine's life, and steps may be added to it later.
    Script& NewFinger();
    // Down at p in the next frame, up at p in the frame after.
    void Tap(const Vector2& p);

    // Every script has run out.
    bool idle() const;
    // Steps the engine by dt until idle, at most maxFrames frames; returns the frames stepped.
    int Run(float dt, int maxFrames = 100000);

private:
    void Feed();

    Engine& engine_;
    Touch& touch_;
    int hook_ = 0;
    int nextPointer_ = 1000;
    std::vector<std::unique_ptr<Script>> scripts_;
};

}  // namespace engine
