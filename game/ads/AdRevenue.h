#pragma once
// Paid advert impressions, reported twice: to attribution as an ad-revenue record and to
// analytics as "ad_impression". The mediation and mobile-advertising paths live on ManagerAds;
// the native and in-scene paths are here, shared by their components. Every path drops a revenue
// that is not a finite number with a warning: NaN passes every range test.

#include <optional>
#include <string>

#include "engine/platform/Attribution.h"

namespace AdRevenue {

// The record's text in the logs: "source=<s> revenue=<r> <currency>" followed by
// " network=<n>", " unit=<u>" and " placement=<p>" for the parts the path set.
std::string ToString(const engine::AdRevenueRecord& record);

// False, with a warning naming the path, when the revenue is NaN or infinite.
bool IsFinite(double revenue, const char* path);

// The native adverts' payment text, "<micros>|<currency>". The revenue reported, or nothing.
std::optional<double> ReportNative(const std::string& message);

// An in-scene advert made ready at `price` US dollars, `width` × `height` pixels.
void ReportInScene(double price, int width, int height);

}  // namespace AdRevenue
