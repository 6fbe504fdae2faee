/*
 * Journals analytics events and answers the dependency check through the simulation core. Each
 * logged event is written twice: as flat texts in the core's journal and with typed parameters in
 * this object's own, which Count and Names read. The dependency check keeps no state here; its
 * callback turns the core's answer into a DependencyCheck.
 */
#include "engine/platform/Analytics.h"

#include <algorithm>

#include "engine/platform/SimulationCore.h"

namespace engine {

// CheckAndFixDependencies compares answer texts with these names, so renaming one changes which
// answers it recognises.
const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // The event name comes first, then one text per parameter in the given order: "level_up" with
    // the text parameter mode "easy" becomes "level_up", "mode=easy".
    std::vector<std::string> texts{name};
    for (const auto& p : parameters) {
        if (auto* s = std::get_if<std::string>(&p.value))
            texts.push_back(p.name + "=" + *s);
        else
            texts.push_back(p.name + "=" + std::to_string(std::get<double>(p.value)));
    }
    SimulationCore::Current().Record("analytics", "LogEvent", std::move(texts));
    // Comes last because it moves the parameters away, after the loop above has read them.
    journal_.push_back({name, std::move(parameters)});
}

void Analytics::CheckAndFixDependencies(const Object* owner,
                                        std::function<void(const DependencyCheck&)> done) {
    SimulationCore::Current().Request("analytics", "CheckAndFixDependencies", {}, owner,
                                      RequestKind::Always,
                                      [done = std::move(done)](const SimAnswer& a) {
                                          DependencyCheck check;
                                          const SimTaskEnd end = TaskEndOf(a);
                                          if (end == SimTaskEnd::Faulted) {
                                              check.outcome = DependencyCheck::Outcome::Faulted;
                                              check.error = a.text;
                                          } else if (end == SimTaskEnd::Canceled) {
                                              check.outcome = DependencyCheck::Outcome::Canceled;
                                          } else {
                                              // Only the three unavailable names change the
                                              // status. The text "UnavailableMissing" gives that
                                              // status with outcome Completed, while an empty or
                                              // unknown text keeps the default, Available.
                                              for (auto s : {DependencyStatus::UnavailableDisabled,
                                                             DependencyStatus::UnavailableMissing,
                                                             DependencyStatus::UnavailableOther})
                                                  if (a.text == ToString(s)) check.status = s;
                                          }
                                          // An empty callback is allowed; the request is still
                                          // made and its answer dropped.
                                          if (done) done(check);
                                      });
}

void Analytics::SetCollectionEnabled(bool enabled) {
    SimulationCore::Current().Record("analytics", "SetCollectionEnabled",
                                     {enabled ? "true" : "false"});
    // The flag gates nothing here: LogEvent journals events whichever way it is set.
    collectionEnabled_ = enabled;
}

int Analytics::Count(const std::string& name) const {
    // Compares names only, so events with different parameters count together. ClearJournal resets
    // this count but leaves the core's journal alone.
    return static_cast<int>(std::count_if(journal_.begin(), journal_.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

std::vector<std::string> Analytics::Names() const {
    std::vector<std::string> out;
    // Keeps logging order and repeats, so a sequence of events can be compared directly.
    for (const auto& e : journal_) out.push_back(e.name);
    return out;
}

}  // namespace engine
