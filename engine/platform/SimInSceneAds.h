#pragma once
// The simulated in-scene advertising service: it remembers the camera and the consent, and once
// initialised makes one medium-rectangle advert ready by the policy (its fill rate and revenue).

#include <string>

#include "engine/platform/InSceneAds.h"

namespace engine {

class SimInSceneAds : public InSceneAds {
public:
    static constexpr int kWidth = 300, kHeight = 250;

    explicit SimInSceneAds(Engine&) {}
    static SimInSceneAds& Current();

    void SetMainCamera(const Object* camera) override;
    void SetUserConsent(bool consent) override;
    void Init(const Object* owner) override;
    void Terminate() override;

    bool initialized() const { return initialized_; }
    // The name of the camera last handed over, empty for none.
    const std::string& camera() const { return camera_; }
    bool consent() const { return consent_; }

private:
    bool initialized_ = false;
    bool consent_ = false;
    std::string camera_;
};

}  // namespace engine
