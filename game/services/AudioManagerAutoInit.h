#pragma once
// Sets the sound service up in a scene that has no game manager.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

class AudioManagerAutoInit : public engine::Behaviour {
public:
    // Finds the scene's AdvancedAudioService, initialises it and registers it as IAudioService.
    void Awake() override;

    KW_REFLECT(AudioManagerAutoInit, engine::Behaviour)
};
