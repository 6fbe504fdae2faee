/*
 * Makes the scene's audio service ready and only then publishes it, so that code fetching it from
 * the locator finds it initialised.
 */
#include "game/services/AudioManagerAutoInit.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AdvancedAudioService.h"

void AudioManagerAutoInit::Awake() {
    auto* service = engine::GameObject::FindObjectOfType<AdvancedAudioService>(true);
    if (!service) {
        engine::Log::Error("AudioManagerAutoInit found no AdvancedAudioService in the scene");
        return;
    }
    service->Initialize();
    // The pointer handed to the locator shares ownership with the component's own.
    std::shared_ptr<engine::Object> self = service->shared_from_this();
    ServiceLocator::Registry<IAudioService>(std::dynamic_pointer_cast<IAudioService>(self));
}
