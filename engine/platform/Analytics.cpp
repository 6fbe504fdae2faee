#include "engine/platform/Analytics.h"

#include <algorithm>

namespace engine {

void Analytics::LogEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters) {
    journal_.push_back({name, std::move(parameters)});
}

int Analytics::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(journal_.begin(), journal_.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

std::vector<std::string> Analytics::Names() const {
    std::vector<std::string> out;
    for (const auto& e : journal_) out.push_back(e.name);
    return out;
}

}  // namespace engine
