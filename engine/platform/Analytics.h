#pragma once
// The analytics service: named events with optional parameters. The stand-in keeps a journal of
// what was sent; a device backend could forward it.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class Analytics : public EngineService {
public:
    explicit Analytics(Engine&) {}
    static Analytics& Current() { return Engine::Current().Get<Analytics>(); }

    void LogEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters = {});

    const std::vector<AnalyticsEvent>& journal() const { return journal_; }
    int Count(const std::string& name) const;
    std::vector<std::string> Names() const;
    void ClearJournal() { journal_.clear(); }

private:
    std::vector<AnalyticsEvent> journal_;
};

}  // namespace engine
