#pragma once
// The simulated advert mediation service, answering by the simulation core's policy. A showing
// is staged one notice per frame ("displayed", "reward", "hidden", "clicked", "revenue"), in the
// order the answer names them: hidden may come before the reward, or no reward at all.

#include <map>
#include <set>
#include <vector>

#include "engine/platform/AdMediation.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

class SimAdMediation : public AdMediation {
public:
    explicit SimAdMediation(Engine& engine) : engine_(engine) {}
    // The installed service as the simulated one; throws when another is installed.
    static SimAdMediation& Current();

    void SetSdkKey(const std::string& key) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetHasUserConsent(bool consent) override;
    std::optional<bool> HasUserConsent() const override { return consent_; }
    void InitializeSdk(const Object* owner) override;
    bool IsInitialized() const override { return initialized_; }

    void Load(FullscreenFormat format, const std::string& unitId, const Object* owner) override;
    bool IsReady(FullscreenFormat format, const std::string& unitId) const override;
    void Show(FullscreenFormat format, const std::string& unitId, const Object* owner) override;
    void SetExtraParameter(FullscreenFormat format, const std::string& unitId,
                           const std::string& key, const std::string& value) override;

    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    void LoadBanner(const std::string& unitId, const Object* owner) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    // Tests and the desktop.
    const std::string& sdkKey() const { return sdkKey_; }
    // Global extra parameters, and those of one unit of a format.
    std::optional<std::string> ExtraParameter(const std::string& key) const;
    std::optional<std::string> ExtraParameter(FullscreenFormat format, const std::string& unitId,
                                              const std::string& key) const;
    // Makes a unit ready (or not) at once, as if it had loaded (or expired).
    void SetReady(FullscreenFormat format, const std::string& unitId, bool ready);
    // The loaded advert of the unit is gone, as an advert held too long is.
    void Expire(FullscreenFormat format, const std::string& unitId) {
        SetReady(format, unitId, false);
    }
    bool bannerVisible(const std::string& unitId) const;
    bool bannerCreated(const std::string& unitId) const { return banners_.count(unitId) > 0; }

private:
    static const char* Name(FullscreenFormat format);
    AdInfo Info(FullscreenFormat format, const std::string& unitId) const;
    void RunStages(FullscreenFormat format, const std::string& unitId, const Object* owner,
                   std::vector<std::string> stages);
    void RaiseStage(FullscreenFormat format, const std::string& unitId, const std::string& stage);

    Engine& engine_;
    std::string sdkKey_;
    std::optional<bool> consent_;
    bool initialized_ = false;
    std::map<std::string, std::string> extras_;
    std::map<std::string, std::string> unitExtras_;
    std::set<std::string> ready_;
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background;
        bool visible = false;
    };
    std::map<std::string, Banner> banners_;
};

}  // namespace engine
