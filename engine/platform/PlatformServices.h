#pragma once
// Which implementation of each phone service the engine uses: the simulated ones unless a
// device's own are installed.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MobileAds.h"

namespace engine {

class PlatformServices : public EngineService {
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    AdMediation& mediation() { return *mediation_; }
    MobileAds& mobileAds() { return *mobileAds_; }
    ConsentForm& consent() { return *consent_; }
    JavaBridge& bridge() { return *bridge_; }

    void Install(std::unique_ptr<AdMediation> s) { mediation_ = std::move(s); }
    void Install(std::unique_ptr<MobileAds> s) { mobileAds_ = std::move(s); }
    void Install(std::unique_ptr<ConsentForm> s) { consent_ = std::move(s); }
    void Install(std::unique_ptr<JavaBridge> s) { bridge_ = std::move(s); }

private:
    std::unique_ptr<AdMediation> mediation_;
    std::unique_ptr<MobileAds> mobileAds_;
    std::unique_ptr<ConsentForm> consent_;
    std::unique_ptr<JavaBridge> bridge_;
};

}  // namespace engine
