/*
 * Remembers the camera's name, the consent and whether the service is initialised, and turns a
 * filled Init request into one adReady notice. Init takes effect when SimulationCore delivers its
 * answer, while the other calls change their state at once.
 */
#include "engine/platform/SimInSceneAds.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "in-scene";
}

InSceneAds& InSceneAds::Current() {
    return Engine::Current().Get<PlatformServices>().inSceneAds();
}

SimInSceneAds& SimInSceneAds::Current() {
    auto* sim = dynamic_cast<SimInSceneAds*>(&InSceneAds::Current());
    if (!sim)
        throw std::logic_error(
            "the in-scene advertising service installed is not the simulated one");
    return *sim;
}

void SimInSceneAds::SetMainCamera(const Object* camera) {
    // A camera component goes by its object's name.
    const auto* component = dynamic_cast<const Component*>(camera);
    // With no camera the stored name is empty while the journal says "none". A component without a
    // game object falls back to its own name.
    camera_ = !camera                                ? ""
              : component && component->gameObject() ? component->gameObject()->name
                                                     : camera->name;
    SimulationCore::Current().Record(kService, "SetMainCamera", {camera ? camera_ : "none"});
}

void SimInSceneAds::SetUserConsent(bool consent) {
    consent_ = consent;
    SimulationCore::Current().Record(kService, "SetUserConsent", {consent ? "true" : "false"});
}

void SimInSceneAds::Init(const Object* owner) {
    SimulationCore::Current().Request(
        kService, "Init", {}, owner, RequestKind::Fill, [this](const SimAnswer& a) {
            // Set before the answer is checked, so an Init that finds no advert still counts as
            // initialised.
            initialized_ = true;
            if (!a.ok) return;  // no advert to make ready
            // The revenue is read from the policy as the answer arrives, not when Init was called.
            adReady.Raise(SimulationCore::Current().automatic().revenue, kWidth, kHeight);
        });
}

void SimInSceneAds::Terminate() {
    SimulationCore::Current().Record(kService, "Terminate");
    initialized_ = false;
}

}  // namespace engine
