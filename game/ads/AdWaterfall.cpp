/*
 * Loads up to three ad units from the high floor down and keeps track of the best one ready.
 * LoadFloor decides what to request, and the results come back through OnLoaded and OnLoadFailed,
 * which move on to lower floors or schedule a retry. The object itself is constant: loading flags,
 * retry counts and the current floor are fields of ManagerAds reached through member pointers.
 * Readiness is asked of the mediation service each time and not stored.
 */
#include "game/ads/AdWaterfall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/ads/ManagerAds.h"

// A floor with an empty unit id counts as absent and is passed over. NOT_READY must not get here,
// as it would index past the three floors.
bool AdWaterfall::Exists(const ManagerAds& m, AdFloor f) const {
    return !(m.*At(f).unit).empty();
}

bool AdWaterfall::Ready(const ManagerAds& m, AdFloor f) const {
    return Exists(m, f) && engine::AdMediation::Current().IsReady(format_, m.*At(f).unit);
}

std::optional<AdFloor> AdWaterfall::Best(const ManagerAds& m) const {
    for (AdFloor f : {AdFloor::HIGH, AdFloor::MEDIUM, AdFloor::NORMAL})
        if (Ready(m, f)) return f;
    return std::nullopt;
}

// Should two floors share a unit id, the higher one is returned.
std::optional<AdFloor> AdWaterfall::Match(const ManagerAds& m, const std::string& unitId) const {
    for (AdFloor f : {AdFloor::HIGH, AdFloor::MEDIUM, AdFloor::NORMAL})
        if (m.*At(f).unit == unitId) return f;
    return std::nullopt;
}

// The loading flag is set before Load, so a result delivered during that call can clear it without
// being overwritten afterwards.
void AdWaterfall::Request(ManagerAds& m, AdFloor f) const {
    const Floor& floor = At(f);
    m.*floor.isLoading = true;
    engine::Log::Debug(prefix_ + "REQUEST " + floor.name + " | " + m.*floor.unit);
    engine::AdMediation::Current().Load(format_, m.*floor.unit, &m);
}

void AdWaterfall::LoadAll(ManagerAds& m) const {
    engine::Log::Debug(prefix_ + "START WATERFALL");
    LoadFloor(m, AdFloor::HIGH);
    Ensure(m);
}

// Requests at most what is lacking from this floor down. A floor that is absent or ready lets the
// walk continue, while one still to be loaded stops it until its result arrives. When high is
// ready, normal may be visited twice, through medium and directly; the loading flag keeps that to
// one request.
void AdWaterfall::LoadFloor(ManagerAds& m, AdFloor f) const {
    switch (f) {
        case AdFloor::HIGH:
            if (!Exists(m, f)) {
                LoadFloor(m, AdFloor::MEDIUM);
            } else if (Ready(m, f)) {
                UpdateCurrentFloor(m);
                LoadFloor(m, AdFloor::MEDIUM);
                LoadFloor(m, AdFloor::NORMAL);
            } else if (!(m.*At(f).isLoading)) {
                Request(m, f);
            }
            return;
        case AdFloor::MEDIUM:
            if (Exists(m, f) && !Ready(m, f)) {
                if (!(m.*At(f).isLoading)) Request(m, f);
                return;
            }
            if (Exists(m, f)) UpdateCurrentFloor(m);
            LoadFloor(m, AdFloor::NORMAL);
            return;
        case AdFloor::NORMAL:
            if (!Exists(m, f)) return;
            if (Ready(m, f)) {
                UpdateCurrentFloor(m);
                return;
            }
            if (!(m.*At(f).isLoading)) Request(m, f);
            return;
        case AdFloor::NOT_READY:
            return;
    }
}

// Fills the floors below the highest one ready. With none ready it starts again at high, which
// sends nothing if that request is already running, as right after LoadAll's first step.
void AdWaterfall::Ensure(ManagerAds& m) const {
    if (Ready(m, AdFloor::HIGH)) {
        LoadFloor(m, AdFloor::MEDIUM);
        LoadFloor(m, AdFloor::NORMAL);
    } else if (Ready(m, AdFloor::MEDIUM)) {
        LoadFloor(m, AdFloor::NORMAL);
    } else if (!Ready(m, AdFloor::NORMAL)) {
        LoadFloor(m, AdFloor::HIGH);
    }
    UpdateCurrentFloor(m);
}

void AdWaterfall::UpdateCurrentFloor(ManagerAds& m) const {
    m.*current_ = Best(m).value_or(AdFloor::NOT_READY);
}

// Asks for readiness anew, so the stored floor is brought up to date even when nothing is
// returned.
std::optional<std::string> AdWaterfall::CurrentUnit(ManagerAds& m) const {
    auto best = Best(m);
    m.*current_ = best.value_or(AdFloor::NOT_READY);
    if (!best) return std::nullopt;
    return m.*At(*best).unit;
}

// Sets the parameter on all three units, or on none when there is no high unit. Retries are then
// timed by ScheduleRetry.
void AdWaterfall::DisableRetry(ManagerAds& m) const {
    if (!Exists(m, AdFloor::HIGH)) return;
    for (AdFloor f : {AdFloor::HIGH, AdFloor::MEDIUM, AdFloor::NORMAL})
        engine::AdMediation::Current().SetExtraParameter(format_, m.*At(f).unit,
                                                         "disable_auto_retries", "true");
}

void AdWaterfall::SetNotReady(ManagerAds& m, const std::string& unitId) const {
    if (auto f = Match(m, unitId)) m.*At(*f).isLoading = false;
    UpdateCurrentFloor(m);
}

void AdWaterfall::LoadByAdUnit(ManagerAds& m, const std::string& unitId) const {
    if (auto f = Match(m, unitId)) LoadFloor(m, *f);
}

void AdWaterfall::OnLoaded(ManagerAds& m, const std::string& unitId) const {
    auto f = Match(m, unitId);
    if (f) {
        const Floor& floor = At(*f);
        m.*floor.isLoading = false;
        m.*floor.isRetrying = false;
        m.*floor.retryAttempt = 0;
        engine::Log::Debug(prefix_ + floor.name + " READY");
    }
    UpdateCurrentFloor(m);
    // An unknown unit leaves f empty, which equals no floor, so nothing more is loaded.
    if (f == AdFloor::HIGH) {
        LoadFloor(m, AdFloor::MEDIUM);
        LoadFloor(m, AdFloor::NORMAL);
    } else if (f == AdFloor::MEDIUM) {
        LoadFloor(m, AdFloor::NORMAL);
    }
}

void AdWaterfall::OnLoadFailed(ManagerAds& m, const std::string& unitId,
                               const engine::AdErrorInfo& error) const {
    engine::Log::Warning(
        engine::Format(prefix_ + "LOAD FAILED | {0} | {1}", unitId, error.message));
    auto f = Match(m, unitId);
    if (f) {
        // Cleared before the retry is scheduled; left set, it would make LoadFloor skip this floor
        // for good.
        m.*At(*f).isLoading = false;
        // The enum runs downwards, so high (0) moves on to medium (1). Normal is left out because
        // the next value is NOT_READY.
        if (*f != AdFloor::NORMAL) LoadFloor(m, static_cast<AdFloor>(static_cast<int>(*f) + 1));
        ScheduleRetry(m, *f);
    }
    UpdateCurrentFloor(m);
}

void AdWaterfall::OnDisplayed(const std::string& unitId) const {
    engine::Log::Debug(prefix_ + "DISPLAYED | " + unitId);
}

void AdWaterfall::ScheduleRetry(ManagerAds& m, AdFloor f) const {
    const Floor& floor = At(f);
    // One retry at a time per floor: a failure during the wait neither adds a second timer nor
    // raises the attempt count.
    if (m.*floor.isRetrying) return;
    m.*floor.isRetrying = true;
    m.*floor.retryAttempt += 1;
    // The first failure waits 2^1 = 2 seconds and the third 8. From the sixth on the wait stays at
    // 64, until OnLoaded resets the count.
    float delay = std::pow(2.0f, static_cast<float>(std::min(6, m.*floor.retryAttempt)));
    engine::RoutineScheduler::Current().Start(m, Retry(this, &m, f, delay));
}

// The routine keeps plain pointers across the wait, so the waterfall and the manager must both
// still exist when it resumes.
engine::Routine AdWaterfall::Retry(const AdWaterfall* w, ManagerAds* m, AdFloor f, float delay) {
    // Real time: a paused game does not hold the retries back.
    co_yield engine::Resume::AfterUnscaled(delay);
    // Reset before loading, so that another failure can schedule the next retry. If the floor
    // became ready in the meantime, no request is made.
    m->*w->At(f).isRetrying = false;
    if (!w->Ready(*m, f)) w->LoadFloor(*m, f);
}
