#pragma once
// Runs the engine's backend at its stages of the frame: input at the start of the input stage
// (before the scripted finger driver and the touch input), the frame and the sound at the render
// stage. One per engine; it owns the backend and lets go of it with the engine.

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"

namespace engine {

class BackendHost : public EngineService {
public:
    explicit BackendHost(Engine& engine);
    ~BackendHost() override;
    static BackendHost& Current() { return Engine::Current().Get<BackendHost>(); }

    // Replaces the backend in use (none: nothing runs).
    void Use(std::unique_ptr<Backend> backend);
    Backend* backend() const { return backend_.get(); }
    bool quitRequested() const { return backend_ && backend_->quitRequested(); }

private:
    Engine& engine_;
    std::unique_ptr<Backend> backend_;
    int inputHook_ = 0;
    int renderHook_ = 0;
};

}  // namespace engine
