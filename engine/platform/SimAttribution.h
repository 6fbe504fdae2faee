#pragma once
// The simulated attribution service: it keeps the configuration and every revenue record, and
// answers a start with a tracked session and an organic attribution (by hand, a failed answer
// is a failed session that will retry).

#include <vector>

#include "engine/platform/Attribution.h"

namespace engine {

class SimAttribution : public Attribution {
public:
    static constexpr const char* kAdid = "sim-advertising-id";

    explicit SimAttribution(Engine&) {}
    static SimAttribution& Current();

    void Start(AttributionConfig config) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void GetAdid(const Object* owner, std::function<void(const std::string&)> done) override;

    bool started() const { return started_; }
    const AttributionConfig& config() const { return config_; }
    const std::vector<AdRevenueRecord>& revenues() const { return revenues_; }
    void ClearRevenues() { revenues_.clear(); }

private:
    bool started_ = false;
    AttributionConfig config_;
    std::vector<AdRevenueRecord> revenues_;
};

}  // namespace engine
