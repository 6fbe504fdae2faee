// The advertising manager's revenue reports: the mediation service's impressions and the mobile
// advertising service's payments (app-open advert and medium rectangle).

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Attribution.h"
#include "game/ads/AdRevenue.h"
#include "game/ads/ManagerAds.h"

namespace {

// Sizes are compared first because std::equal reads as many characters from b as a has.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char is required: tolower is undefined for negative values,
               // which a plain char above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The mobile advertising service pays in micros; the game reports single precision dollars.
double AdmobRevenue(const engine::AdValue& value) {
    // For example 2500 micros become about 0.0025. The conversion to float is exact up to
    // 16,777,216 micros, far above the one dollar limit applied by the callers.
    const float revenue = static_cast<float>(value.valueMicros) * 0.000001f;
    return static_cast<double>(revenue);
}

}  // namespace

// Each sender checks the amount for itself, so one may skip an impression that the other reports.
void ManagerAds::OnRevenueMAXPaidEvent(const std::string& adUnitId, const engine::AdInfo* adInfo) {
    SendRevenueMAXToAdjust(adUnitId, adInfo);
    SendRevenueMAXToFirebase(adUnitId, adInfo);
}

void ManagerAds::SendRevenueMAXToAdjust(const std::string&, const engine::AdInfo* adInfo) {
    // The finite test has to come before the range test: a NaN compares false with both bounds and
    // would pass as a valid amount.
    if (!adInfo || !AdRevenue::IsFinite(adInfo->revenue, "Mediation")) return;
    // Accepts amounts from 0 up to but not including 1: 0 and 0.25 are sent, -0.1 and 1.0 are
    // dropped.
    if (adInfo->revenue < 0 || adInfo->revenue >= 1) return;
    // That network's banner impressions are counted by attribution on its own.
    if (adInfo->format == "BANNER" &&
        EqualsIgnoringCase(adInfo->networkName, "Meta Audience Network"))
        return;
    engine::AdRevenueRecord record;
    record.source = "applovin_max_sdk";
    record.revenue = adInfo->revenue;
    record.currency = "USD";
    record.network = adInfo->networkName;
    // The unit comes from the impression itself; the id passed as the first argument is not used.
    record.unit = adInfo->adUnitId;
    record.placement = adInfo->placement;
    engine::Attribution::Current().TrackAdRevenue(record);
    engine::Log::Debug("Ad MAX revenue: " + AdRevenue::ToString(record));
}

// Applies the same limits as the attribution report but has no exception for a network's banners,
// so those impressions still reach analytics.
void ManagerAds::SendRevenueMAXToFirebase(const std::string&, const engine::AdInfo* adInfo) {
    if (!adInfo || !AdRevenue::IsFinite(adInfo->revenue, "Mediation")) return;
    if (adInfo->revenue < 0 || adInfo->revenue >= 1) return;
    engine::Analytics::Current().LogEvent("ad_impression",
                                          {{"ad_platform", std::string("Applovin")},
                                           {"ad_source", adInfo->networkName},
                                           {"ad_unit_name", adInfo->adUnitId},
                                           {"ad_format", adInfo->format},
                                           {"currency", std::string("USD")},
                                           {"value", adInfo->revenue}});
    engine::Log::Debug(engine::Format("MAX To Firebase revenue: {0}", adInfo->revenue));
}

void ManagerAds::SendRevenueAdmob(const engine::AdValue* args) {
    SendRevenueAdmodToAdjust(args);
    SendRevenueAdmodToFirebase(args);
}

// Network, unit and placement stay unset, because the payment is read for its amount alone.
void ManagerAds::SendRevenueAdmodToAdjust(const engine::AdValue* args) {
    if (!args) return;
    const double revenue = AdmobRevenue(*args);
    if (!AdRevenue::IsFinite(revenue, "Mobile advertising")) return;
    // The limits apply to the converted dollars, not the micros: 1,500,000 micros become 1.5 and
    // are dropped. Zero is still reported here.
    if (revenue < 0 || revenue >= 1) return;
    engine::AdRevenueRecord record;
    record.source = "admob_sdk";
    record.revenue = revenue;
    record.currency = "USD";
    engine::Attribution::Current().TrackAdRevenue(record);
    engine::Log::Debug("Admob to Adjust revenue: " + AdRevenue::ToString(record));
}

void ManagerAds::SendRevenueAdmodToFirebase(const engine::AdValue* args) {
    if (!args) return;
    const double revenue = AdmobRevenue(*args);
    if (!AdRevenue::IsFinite(revenue, "Mobile advertising")) return;
    // Unlike the attribution report, this one also drops zero, so a payment of 0 micros is tracked
    // there but logs no analytics event.
    if (revenue <= 0 || revenue >= 1) return;
    engine::Analytics::Current().LogEvent("ad_impression", {{"ad_source", std::string("admob")},
                                                            {"ad_format", std::string("app_open")},
                                                            {"currency", std::string("USD")},
                                                            {"value", revenue}});
    engine::Log::Debug(engine::Format("Admob to Firebase revenue: {0}", revenue));
}
