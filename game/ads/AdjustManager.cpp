/*
 * Configures the attribution service on waking and starts it with callbacks that write its notices
 * to the debug log. Event and session results share the helpers above Awake, which print only the
 * values present. The one callback that calls back into the service is the attribution change,
 * which also asks for the device's adid.
 */
#include "game/ads/AdjustManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Attribution.h"

namespace {

// An absent value prints nothing, so a missing line in the log means the service did not supply
// that field.
void Line(const char* label, const std::optional<std::string>& value) {
    if (value) engine::Log::Debug(label + *value);
}

// Session results pass false, which leaves out the event token and callback id.
void Tracking(const engine::TrackingResult& r, bool withEventFields) {
    Line("Message: ", r.message);
    Line("Timestamp: ", r.timestamp);
    Line("Adid: ", r.adid);
    if (withEventFields) {
        Line("EventToken: ", r.eventToken);
        Line("CallbackId: ", r.callbackId);
    }
    Line("JsonResponse: ", r.jsonResponse);
}

void WillRetry(const engine::TrackingResult& r) {
    engine::Log::Debug(std::string("WillRetry: ") + (r.willRetry ? "True" : "False"));
}

}  // namespace

// The app token is copied here, so it must be filled in before the object wakes; a later change
// does not reach the configuration.
void AdjustManager::Awake() {
    engine::AttributionConfig config;
    config.appToken = appToken;
    config.environment = engine::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = false;
    config.logLevel = engine::AttributionLogLevel::Verbose;
    // The attribution callback can fire long after Awake, when this component may be gone. It
    // therefore captures a Ref and looks the component up at that moment, where a raw pointer
    // could dangle.
    engine::Ref<AdjustManager> me(this);
    config.attributionChanged = [me](const engine::AttributionInfo& a) {
        engine::Log::Debug("Attribution changed!");
        Line("Tracker name: ", a.trackerName);
        Line("Tracker token: ", a.trackerToken);
        Line("Network: ", a.network);
        Line("Campaign: ", a.campaign);
        Line("Adgroup: ", a.adgroup);
        Line("Creative: ", a.creative);
        Line("Click label: ", a.clickLabel);
        engine::Attribution::Current().GetAdid(
            me.get_or_null(), [](const std::string& adid) { engine::Log::Debug("ADID: " + adid); });
    };
    config.eventTracked = [](const engine::TrackingResult& r) {
        engine::Log::Debug("Event tracked successfully!");
        Tracking(r, true);
    };
    config.eventFailed = [](const engine::TrackingResult& r) {
        engine::Log::Debug("Event tracking failed!");
        Tracking(r, true);
        WillRetry(r);
    };
    config.sessionTracked = [](const engine::TrackingResult& r) {
        engine::Log::Debug("Session tracked successfully!");
        Tracking(r, false);
    };
    config.sessionFailed = [](const engine::TrackingResult& r) {
        engine::Log::Debug("Session tracking failed!");
        Tracking(r, false);
        WillRetry(r);
    };
    config.deferredDeeplink = [](const std::optional<std::string>& link) {
        engine::Log::Debug("Deferred deeplink reported!");
        // The link is optional, and it is read only after the test shows one is there.
        engine::Log::Debug(link ? "Deeplink URL: " + *link : std::string("Deeplink URL is null!"));
    };
    // Starting comes last because the configuration is moved away here; callbacks assigned after
    // this line would not reach the service.
    engine::Attribution::Current().Start(std::move(config));
}
