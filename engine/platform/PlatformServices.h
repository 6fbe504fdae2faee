/*
 * Owns one implementation per phone service and hands it out by its interface, so callers do not
 * depend on which one is behind it. The constructor fills the slots, and Install later replaces a
 * single slot while the others stay as they are.
 */
#pragma once
// Which implementation of each phone service the engine uses: the simulated ones unless a
// device's own are installed.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/InSceneAds.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

class PlatformServices : public EngineService {
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    // The accessors dereference without a check, so a slot must hold a service whenever its
    // accessor is called.
    AdMediation& mediation() { return *mediation_; }
    MobileAds& mobileAds() { return *mobileAds_; }
    ConsentForm& consent() { return *consent_; }
    JavaBridge& bridge() { return *bridge_; }
    RemoteConfig& remoteConfig() { return *remoteConfig_; }
    Attribution& attribution() { return *attribution_; }
    InSceneAds& inSceneAds() { return *inSceneAds_; }
    LocalNotifications& notifications() { return *notifications_; }

    // The overload is chosen by the interface the pointer converts to. The move assignment
    // destroys the service held before, so references to that one must be dropped first.
    void Install(std::unique_ptr<AdMediation> s) { mediation_ = std::move(s); }
    void Install(std::unique_ptr<MobileAds> s) { mobileAds_ = std::move(s); }
    void Install(std::unique_ptr<ConsentForm> s) { consent_ = std::move(s); }
    void Install(std::unique_ptr<JavaBridge> s) { bridge_ = std::move(s); }
    void Install(std::unique_ptr<RemoteConfig> s) { remoteConfig_ = std::move(s); }
    void Install(std::unique_ptr<Attribution> s) { attribution_ = std::move(s); }
    void Install(std::unique_ptr<InSceneAds> s) { inSceneAds_ = std::move(s); }
    void Install(std::unique_ptr<LocalNotifications> s) { notifications_ = std::move(s); }

private:
    // Members are destroyed in reverse order, notifications first and mediation last.
    std::unique_ptr<AdMediation> mediation_;
    std::unique_ptr<MobileAds> mobileAds_;
    std::unique_ptr<ConsentForm> consent_;
    std::unique_ptr<JavaBridge> bridge_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<InSceneAds> inSceneAds_;
    std::unique_ptr<LocalNotifications> notifications_;
};

}  // namespace engine
