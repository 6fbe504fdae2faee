#pragma once
// The advert services as the game sees them: full-screen formats that load and show (rewarded,
// interstitial, app-open) and banners that show and hide. The stand-in answers through the main
// thread queue, never inside the caller's call, and keeps a journal of the calls it got. It fills
// by a policy: automatically (loads succeed a frame later), or by hand for tests.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class AdFormat { Rewarded, Interstitial, AppOpen, Banner, MediumRectangle };

const char* ToString(AdFormat format);

class AdService : public EngineService {
public:
    struct ShowCallbacks {
        std::function<void()> onShown;
        std::function<void()> onReward;      // rewarded only: the reward was earned
        std::function<void()> onClosed;
        std::function<void(std::string)> onFailed;
    };

    explicit AdService(Engine& engine) : engine_(engine) {}
    static AdService& Current() { return Engine::Current().Get<AdService>(); }

    // Loading: the answer (loaded or failed) comes on a later frame.
    void Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done = {});
    bool IsReady(AdFormat format, const std::string& unitId) const;
    // Shows a loaded advert; the callbacks come on later frames. Not loaded: onFailed later.
    void Show(AdFormat format, const std::string& unitId, ShowCallbacks callbacks);
    // Banners.
    void SetBannerVisible(AdFormat format, bool visible);
    bool IsBannerVisible(AdFormat format) const;

    // The fill policy. Automatic: every load succeeds; by hand: loads wait for Fill/FailPending.
    void SetAutomatic(bool automatic) { automatic_ = automatic; }
    // Settles the pending loads of a format (by hand).
    void FillPending(AdFormat format, bool loaded);
    // Makes an advert ready at once (tests).
    void SetReady(AdFormat format, const std::string& unitId, bool ready);
    // Whether a shown rewarded advert grants its reward (the player watched to the end).
    void SetRewardGranted(bool granted) { rewardGranted_ = granted; }

    const std::vector<std::string>& journal() const { return journal_; }
    int Count(const std::string& entry) const;

private:
    struct Pending {
        AdFormat format;
        std::string unitId;
        std::function<void(bool)> done;
    };
    void Settle(Pending p, bool loaded);
    static std::string Key(AdFormat format, const std::string& unitId);

    Engine& engine_;
    bool automatic_ = true;
    bool rewardGranted_ = true;
    std::map<std::string, bool> ready_;
    std::map<AdFormat, bool> bannerVisible_;
    std::vector<Pending> pending_;
    std::vector<std::string> journal_;
};

}  // namespace engine
