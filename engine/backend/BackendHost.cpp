/*
 * Registers two frame hooks that look up the backend at each call, so it can be replaced or
 * removed without registering them again.
 */
#include "engine/backend/BackendHost.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

BackendHost::BackendHost(Engine& engine) : engine_(engine) {
    inputHook_ = engine.AddStageHook(
        FrameStage::Input,
        [this] {
            if (backend_) backend_->PollInput(engine_);
        },
        -1000);
    renderHook_ = engine.AddStageHook(FrameStage::Render, [this] {
        if (!backend_) return;
        backend_->PresentFrame(engine_);
        backend_->PlayAudio(engine_.Get<AudioMixer>());
    });
}

// The hooks capture this host, so they must be gone before it is.
BackendHost::~BackendHost() {
    engine_.RemoveStageHook(inputHook_);
    engine_.RemoveStageHook(renderHook_);
}

void BackendHost::Use(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
}

}  // namespace engine
