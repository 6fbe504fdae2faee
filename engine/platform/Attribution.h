#pragma once
// The attribution service: started once with a configuration (app token, environment, log
// level and six notices), it is told each advert's revenue and can be asked for the advertising
// id. Notices and answers come on the main thread on a later frame.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct AdRevenueRecord {
    std::string source;  // set when the record is made
    double revenue = 0;
    std::string currency;
    std::optional<std::string> network, unit, placement;
};

struct AttributionInfo {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative,
        clickLabel;
};

// What an event or a session tracking reports, whether it worked or not.
struct TrackingResult {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId;
    std::optional<std::string> jsonResponse;
    bool willRetry = false;  // failures only
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    std::function<void(const AttributionInfo&)> attributionChanged;
    std::function<void(const TrackingResult&)> eventTracked, eventFailed, sessionTracked,
        sessionFailed;
    // The link, or none.
    std::function<void(const std::optional<std::string>&)> deferredDeeplink;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    static Attribution& Current();

    virtual void Start(AttributionConfig config) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void GetAdid(const Object* owner, std::function<void(const std::string&)> done) = 0;
};

}  // namespace engine
