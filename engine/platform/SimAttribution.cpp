/*
 * Plays the attribution service through SimulationCore. Start keeps the configuration and reports
 * the session through its callbacks, TrackAdRevenue records and stores each revenue, and GetAdid
 * requests an answer before giving the id. Nothing here makes the other calls wait for Start.
 */
#include "engine/platform/SimAttribution.h"

#include <stdexcept>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "attribution";

// An absent value is written as "-", so the recorded argument list keeps its length and order.
std::string Text(const std::optional<std::string>& value) {
    return value.value_or("-");
}
}  // namespace

Attribution& Attribution::Current() {
    return Engine::Current().Get<PlatformServices>().attribution();
}

// The cast fails when another implementation is installed, and that is reported as a logic_error
// instead of a null reference.
SimAttribution& SimAttribution::Current() {
    auto* sim = dynamic_cast<SimAttribution*>(&Attribution::Current());
    if (!sim) throw std::logic_error("the attribution service installed is not the simulated one");
    return *sim;
}

void SimAttribution::Start(AttributionConfig config) {
    // Stored before the request, because the answer reads its callbacks from config_ when it
    // arrives, not from a copy made here.
    config_ = std::move(config);
    started_ = true;
    const bool production = config_.environment == AttributionEnvironment::Production;
    SimulationCore::Current().Request(kService, "InitSdk",
                                      {config_.appToken, production ? "production" : "sandbox"},
                                      nullptr, RequestKind::Always, [this](const SimAnswer& a) {
                                          TrackingResult session;
                                          session.message = a.ok ? "Session tracked" : a.text;
                                          session.timestamp = "simulated";
                                          session.adid = kAdid;
                                          session.jsonResponse = "{}";
                                          // A failed session reports only sessionFailed and
                                          // returns, so no attribution follows it. On success
                                          // sessionTracked comes before attributionChanged. Each
                                          // callback is tested first, as calling an empty
                                          // std::function throws.
                                          if (!a.ok) {
                                              session.willRetry = true;
                                              if (config_.sessionFailed)
                                                  config_.sessionFailed(session);
                                              return;
                                          }
                                          if (config_.sessionTracked)
                                              config_.sessionTracked(session);
                                          AttributionInfo info;
                                          info.trackerName = "Organic";
                                          info.trackerToken = "sim-tracker";
                                          info.network = "Organic";
                                          if (config_.attributionChanged)
                                              config_.attributionChanged(info);
                                      });
}

// The recorded text has six decimals from std::to_string, so 0.0123456 is written as "0.012346",
// while revenues_ keeps the record's full value.
void SimAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    SimulationCore::Current().Record(
        kService, "TrackAdRevenue",
        {record.source, std::to_string(record.revenue), record.currency, Text(record.network),
         Text(record.unit), Text(record.placement)});
    revenues_.push_back(record);
}

void SimAttribution::GetAdid(const Object* owner, std::function<void(const std::string&)> done) {
    SimulationCore::Current().Request(kService, "GetAdid", {}, owner, RequestKind::Always,
                                      [done = std::move(done)](const SimAnswer& a) {
                                          // A failed answer still calls done, but without the
                                          // simulated id.
                                          if (done) done(a.ok ? kAdid : "");
                                      });
}

}  // namespace engine
