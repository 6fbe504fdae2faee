#pragma once
// The three-floor waterfall of one full-screen format (interstitial or rewarded): loading runs
// down from the high floor, a failed floor retries on its own after 2, 4, 8 ... 64 seconds of
// real time, and a showing takes the highest floor that is ready. The state lives in the
// manager's fields; a waterfall names which fields are its own.

#include <array>
#include <optional>
#include <string>

#include "engine/platform/AdMediation.h"
#include "engine/routine/Routine.h"
#include "game/ads/AdFloor.h"

class ManagerAds;

class AdWaterfall {
public:
    struct Floor {
        const char* name;  // "HIGH", "MEDIUM", "NORMAL"
        std::string ManagerAds::*unit;
        int ManagerAds::*retryAttempt;
        bool ManagerAds::*isLoading;
        bool ManagerAds::*isRetrying;
    };

    AdWaterfall(engine::FullscreenFormat format, const char* logPrefix, std::array<Floor, 3> floors,
                AdFloor ManagerAds::*current)
        : format_(format), prefix_(logPrefix), floors_(floors), current_(current) {}

    engine::FullscreenFormat format() const { return format_; }
    const std::string& prefix() const { return prefix_; }

    void LoadAll(ManagerAds& m) const;
    void LoadFloor(ManagerAds& m, AdFloor floor) const;
    void Ensure(ManagerAds& m) const;
    void UpdateCurrentFloor(ManagerAds& m) const;
    std::optional<std::string> CurrentUnit(ManagerAds& m) const;
    void DisableRetry(ManagerAds& m) const;
    void SetNotReady(ManagerAds& m, const std::string& unitId) const;
    void LoadByAdUnit(ManagerAds& m, const std::string& unitId) const;
    void ScheduleRetry(ManagerAds& m, AdFloor floor) const;

    void OnLoaded(ManagerAds& m, const std::string& unitId) const;
    void OnLoadFailed(ManagerAds& m, const std::string& unitId,
                      const engine::AdErrorInfo& error) const;
    void OnDisplayed(const std::string& unitId) const;

    // The floor whose unit id is exactly this one, tried high, medium, normal.
    std::optional<AdFloor> Match(const ManagerAds& m, const std::string& unitId) const;

private:
    const Floor& At(AdFloor f) const { return floors_[static_cast<size_t>(f)]; }
    bool Exists(const ManagerAds& m, AdFloor f) const;
    bool Ready(const ManagerAds& m, AdFloor f) const;
    std::optional<AdFloor> Best(const ManagerAds& m) const;
    void Request(ManagerAds& m, AdFloor f) const;
    static engine::Routine Retry(const AdWaterfall* w, ManagerAds* m, AdFloor floor, float delay);

    engine::FullscreenFormat format_;
    std::string prefix_;
    std::array<Floor, 3> floors_;
    AdFloor ManagerAds::*current_;
};
