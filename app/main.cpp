// The game's entry point. For now: start the engine headless, step a few hundred frames, report.
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

class FrameCounter : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);

    engine::Engine engine;
    auto* go = engine::GameObject::Create("Heartbeat");
    auto* counter = go->AddComponent<FrameCounter>();
    engine.StepFrames(frames, 1.0f / 60.0f);
    std::printf("knotwise: engine ran headless for %d frames (%.2f s of game time, %d updates)\n",
                engine::Time::frameCount(), engine::Time::time(), counter->updates);
    return 0;
}
