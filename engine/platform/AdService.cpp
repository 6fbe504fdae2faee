/*
 * Simulates advert loading and showing by journalling each request and posting its answer to the
 * engine's queue. A load ends in Settle, either posted straight away or parked in pending_ until
 * FillPending releases it, and success sets the ready flag that Show later uses up. Banners take
 * no part in this: they are one visibility flag per format.
 */
#include "engine/platform/AdService.h"

#include <algorithm>

namespace engine {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::AppOpen: return "app-open";
        case AdFormat::Banner: return "banner";
        case AdFormat::MediumRectangle: return "medium-rectangle";
    }
    return "?";
}

// The format is part of the key, so one unit id used for two formats has two separate ready flags,
// such as "rewarded:x" and "interstitial:x".
std::string AdService::Key(AdFormat format, const std::string& unitId) {
    return std::string(ToString(format)) + ":" + unitId;
}

void AdService::Load(AdFormat format, const std::string& unitId, std::function<void(bool)> done) {
    journal_.push_back(std::string("load ") + Key(format, unitId));
    Pending p{format, unitId, std::move(done)};
    if (automatic_)
        engine_.Post([this, p = std::move(p)]() mutable { Settle(std::move(p), true); });
    else
        pending_.push_back(std::move(p));
}

void AdService::Settle(Pending p, bool loaded) {
    // Set before the callback so that done can call Show at once. A failed load leaves an earlier
    // ready flag as it was.
    if (loaded) ready_[Key(p.format, p.unitId)] = true;
    if (p.done) p.done(loaded);
}

void AdService::FillPending(AdFormat format, bool loaded) {
    std::vector<Pending> settle;
    // Gathers the matching loads at the end while keeping request order in both groups, so answers
    // are posted in the order the loads were made.
    auto it = std::stable_partition(pending_.begin(), pending_.end(),
                                    [&](const Pending& p) { return p.format != format; });
    settle.assign(std::make_move_iterator(it), std::make_move_iterator(pending_.end()));
    pending_.erase(it, pending_.end());
    for (auto& p : settle)
        engine_.Post([this, p = std::move(p), loaded]() mutable { Settle(std::move(p), loaded); });
}

bool AdService::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = ready_.find(Key(format, unitId));
    // Looks up without inserting; a unit never loaded reads as not ready.
    return it != ready_.end() && it->second;
}

void AdService::SetReady(AdFormat format, const std::string& unitId, bool ready) {
    ready_[Key(format, unitId)] = ready;
}

void AdService::Show(AdFormat format, const std::string& unitId, ShowCallbacks cb) {
    journal_.push_back(std::string("show ") + Key(format, unitId));
    if (!IsReady(format, unitId)) {
        engine_.Post([cb] {
            if (cb.onFailed) cb.onFailed("not loaded");
        });
        return;
    }
    // Cleared now and not in the posted task, so a second Show before the queue runs fails with
    // "not loaded".
    ready_[Key(format, unitId)] = false;  // an advert shows once
    // Decided at the time of the call; changing the reward setting afterwards does not affect a
    // show already posted.
    bool reward = format == AdFormat::Rewarded && rewardGranted_;
    engine_.Post([cb, reward] {
        if (cb.onShown) cb.onShown();
        if (reward && cb.onReward) cb.onReward();
        if (cb.onClosed) cb.onClosed();
    });
}

void AdService::SetBannerVisible(AdFormat format, bool visible) {
    journal_.push_back(std::string(visible ? "show " : "hide ") + ToString(format));
    bannerVisible_[format] = visible;
}

bool AdService::IsBannerVisible(AdFormat format) const {
    auto it = bannerVisible_.find(format);
    return it != bannerVisible_.end() && it->second;
}

int AdService::Count(const std::string& entry) const {
    // Matches whole entries, such as "load rewarded:x" for a unit or "hide banner" for a banner
    // format.
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
}

}  // namespace engine
