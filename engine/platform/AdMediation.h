#pragma once
// The advert mediation service: interstitial, rewarded and bottom-banner adverts of units named
// by id. Every answer is a notice raised on the main thread on a later frame; listeners are
// bound to their owner. Unset consent is not the same as consent refused.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/events/ListenerList.h"
#include "engine/math/Color.h"

namespace engine {

struct AdInfo {
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The notices of one full-screen format, each with the unit id first.
struct FullscreenAdNotices {
    ListenerList<std::string, AdInfo> loaded{"advert loaded listener"};
    ListenerList<std::string, AdErrorInfo> loadFailed{"advert load-failed listener"};
    ListenerList<std::string, AdInfo> displayed{"advert displayed listener"};
    ListenerList<std::string, AdErrorInfo, AdInfo> displayFailed{"advert display-failed listener"};
    ListenerList<std::string, AdInfo> clicked{"advert clicked listener"};
    ListenerList<std::string, AdInfo> hidden{"advert hidden listener"};
    ListenerList<std::string, AdInfo> revenuePaid{"advert revenue listener"};
    ListenerList<std::string, AdReward, AdInfo> receivedReward{
        "advert reward listener"};  // rewarded only
};

struct BannerNotices {
    ListenerList<std::string, AdInfo> loaded{"banner loaded listener"};
    ListenerList<std::string, AdErrorInfo> loadFailed{"banner load-failed listener"};
    ListenerList<std::string, AdInfo> clicked{"banner clicked listener"};
    ListenerList<std::string, AdInfo> revenuePaid{"banner revenue listener"};
    ListenerList<std::string, AdInfo> expanded{"banner expanded listener"};
    ListenerList<std::string, AdInfo> collapsed{"banner collapsed listener"};
};

enum class FullscreenFormat { Interstitial, Rewarded };

class AdMediation {
public:
    virtual ~AdMediation() = default;
    // The installed service (the simulated one unless another is installed).
    static AdMediation& Current();

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    // Nothing until SetHasUserConsent was called.
    virtual std::optional<bool> HasUserConsent() const = 0;
    // Raises `initialized` when done.
    virtual void InitializeSdk(const Object* owner = nullptr) = 0;
    virtual bool IsInitialized() const = 0;
    ListenerList<> initialized{"mediation initialised listener"};

    virtual void Load(FullscreenFormat format, const std::string& unitId,
                      const Object* owner = nullptr) = 0;
    virtual bool IsReady(FullscreenFormat format, const std::string& unitId) const = 0;
    virtual void Show(FullscreenFormat format, const std::string& unitId,
                      const Object* owner = nullptr) = 0;
    virtual void SetExtraParameter(FullscreenFormat format, const std::string& unitId,
                                   const std::string& key, const std::string& value) = 0;
    FullscreenAdNotices& notices(FullscreenFormat format) {
        return format == FullscreenFormat::Interstitial ? interstitial : rewarded;
    }
    FullscreenAdNotices interstitial;
    FullscreenAdNotices rewarded;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void LoadBanner(const std::string& unitId, const Object* owner = nullptr) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    BannerNotices banner;
};

}  // namespace engine
