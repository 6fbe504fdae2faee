/*
 * Fills each service slot with its simulated implementation when the engine first needs this
 * holder, and resolves the mediation interface's Current() through it.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/AdScreen.h"
#include "engine/platform/SimAdMediation.h"
#include "engine/platform/SimAttribution.h"
#include "engine/platform/SimConsentForm.h"
#include "engine/platform/SimInSceneAds.h"
#include "engine/platform/SimJavaBridge.h"
#include "engine/platform/SimLocalNotifications.h"
#include "engine/platform/SimMobileAds.h"
#include "engine/platform/SimRemoteConfig.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

PlatformServices::PlatformServices(Engine& engine) {
    // The services they stand on are made first, so they outlive these.
    engine.Get<SimulationCore>();
    engine.Get<AdScreen>();
    mediation_ = std::make_unique<SimAdMediation>(engine);
    mobileAds_ = std::make_unique<SimMobileAds>(engine);
    consent_ = std::make_unique<SimConsentForm>(engine);
    bridge_ = std::make_unique<SimJavaBridge>(engine);
    remoteConfig_ = std::make_unique<SimRemoteConfig>(engine);
    attribution_ = std::make_unique<SimAttribution>(engine);
    inSceneAds_ = std::make_unique<SimInSceneAds>(engine);
    notifications_ = std::make_unique<SimLocalNotifications>(engine);
}

PlatformServices::~PlatformServices() = default;

// The lookup is repeated on every call, so a service put in by Install is returned from the next
// call on. A reference kept from an earlier call does not follow the change.
AdMediation& AdMediation::Current() {
    return Engine::Current().Get<PlatformServices>().mediation();
}

}  // namespace engine
