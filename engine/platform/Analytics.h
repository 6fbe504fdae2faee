#pragma once
// The analytics service: named events with ordered parameters (each a text or a double), a
// dependency check answered on a later frame, and a collection switch. The stand-in keeps a
// journal of what was sent (also in the simulation core's journal); a device backend could
// forward it.

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

// How the dependency check ended: as a task would, cancelled, failed or with a status.
struct DependencyCheck {
    enum class Outcome { Completed, Canceled, Faulted } outcome = Outcome::Completed;
    DependencyStatus status = DependencyStatus::Available;
    std::string error;  // when faulted
};

class Analytics : public EngineService {
public:
    explicit Analytics(Engine&) {}
    static Analytics& Current() { return Engine::Current().Get<Analytics>(); }

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

    // Answers through the simulation core's policy (by hand: the answer's text names the outcome:
    // "canceled", "faulted", a status name, or nothing for available).
    void CheckAndFixDependencies(const Object* owner,
                                 std::function<void(const DependencyCheck&)> done);
    void SetCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_; }

    const std::vector<AnalyticsEvent>& journal() const { return journal_; }
    int Count(const std::string& name) const;
    std::vector<std::string> Names() const;
    void ClearJournal() { journal_.clear(); }

private:
    std::vector<AnalyticsEvent> journal_;
    bool collectionEnabled_ = false;
};

}  // namespace engine
