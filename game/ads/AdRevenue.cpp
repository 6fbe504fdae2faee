/*
 * Turns a paid impression into two reports, an attribution record and an "ad_impression" analytics
 * event. The native path parses its message first, while the in-scene path gets its price as a
 * number. Both check the amount before calling either service, so a dropped impression reaches
 * neither of them.
 */
#include "game/ads/AdRevenue.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/data/TextParse.h"
#include "engine/platform/Analytics.h"

namespace AdRevenue {

std::string ToString(const engine::AdRevenueRecord& r) {
    std::string text =
        engine::Format("source={0} revenue={1} {2}", r.source, r.revenue, r.currency);
    if (r.network) text += " network=" + *r.network;
    if (r.unit) text += " unit=" + *r.unit;
    if (r.placement) text += " placement=" + *r.placement;
    return text;
}

bool IsFinite(double revenue, const char* path) {
    if (std::isfinite(revenue)) return true;
    engine::Log::Warning(
        engine::Format("{0} revenue is not a number ({1}); not reported", path, revenue));
    return false;
}

std::optional<double> ReportNative(const std::string& message) {
    const auto bar = message.find('|');
    // Exactly one bar is accepted: "2500|USD" passes, while "2500" and "2500|USD|x" are logged and
    // dropped.
    if (bar == std::string::npos || message.find('|', bar + 1) != std::string::npos) {
        engine::Log::Warning("OnAdPaidEvent received malformed message: " + message);
        return std::nullopt;
    }
    const std::string number = message.substr(0, bar);
    // The library writes the micros with a point whatever the phone's language.
    const auto micros = engine::TryParseDouble(number);
    if (!micros) {
        engine::Log::Error("OnAdPaidEvent: \"" + number + "\" is not a number");
        return std::nullopt;
    }
    // Micros are millionths of a currency unit, so "2500|USD" gives 0.0025 USD.
    const double revenue = *micros / 1'000'000;
    if (!IsFinite(revenue, "Native")) return std::nullopt;
    const std::string currency = message.substr(bar + 1);
    engine::AdRevenueRecord record;
    record.source = "admob_sdk";
    record.revenue = revenue;
    record.currency = currency;
    engine::Attribution::Current().TrackAdRevenue(record);
    engine::Analytics::Current().LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("nativeAd")}, {"currency", currency}, {"value", revenue}});
    return revenue;
}

void ReportInScene(double price, int width, int height) {
    const std::string unit = engine::Format("adverty_{0}x{1}", width, height);
    // This has to come before the range test: both comparisons below are false for NaN, which
    // would otherwise be reported.
    if (!IsFinite(price, "In-scene")) return;
    // Only prices strictly between 0 and 1 dollar are reported; the rest are dropped without a log
    // line. 0.02 goes through, 0 and 1 do not.
    if (price <= 0 || price >= 1) return;
    engine::AdRevenueRecord record;
    record.source = "adverty";
    record.revenue = price;
    record.currency = "USD";
    record.unit = unit;
    engine::Attribution::Current().TrackAdRevenue(record);
    engine::Analytics::Current().LogEvent("ad_impression", {{"ad_platform", std::string("Adverty")},
                                                            {"value", price},
                                                            {"currency", std::string("USD")},
                                                            {"ad_unit_name", unit}});
}

}  // namespace AdRevenue
