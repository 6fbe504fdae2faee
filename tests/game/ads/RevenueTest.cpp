// Revenue reports: each path's range test, what reaches attribution and analytics, and the
// parameters of "ad_impression" in their order.

#include <cmath>
#include <limits>
#include <variant>

#include "AdsFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/SimAttribution.h"
#include "engine/platform/SimMobileAds.h"
#include "game/ads/AdRevenue.h"

namespace {

// Each ordered comparison with NaN is false, so a test for "too low or too high" lets it through,
// while a test for "inside the range" does not. It therefore gets cases of its own.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// "name=value" for each parameter, doubles as doubles.
std::vector<std::string> Params(const engine::AnalyticsEvent& e) {
    // Keeps the event's own order, so a test that compares the list also checks the order. Texts
    // are put in quotes, which keeps the text '1' apart from a number. std::to_string writes six
    // decimals, so 0.25 becomes value=0.250000. A parameter that is neither a double nor a string
    // makes std::get throw.
    std::vector<std::string> out;
    for (const auto& p : e.parameters) {
        if (auto* d = std::get_if<double>(&p.value))
            out.push_back(p.name + "=" + std::to_string(*d));
        else
            out.push_back(p.name + "='" + std::get<std::string>(p.value) + "'");
    }
    return out;
}

class RevenueTest : public AdsFixture {
protected:
    // Returns the live list, not a copy: after ClearRevenues() or a further report the same
    // reference shows the new contents.
    const std::vector<engine::AdRevenueRecord>& records() {
        return engine::SimAttribution::Current().revenues();
    }
    int impressions() { return engine::Analytics::Current().Count("ad_impression"); }
    // Takes the last event of whatever name, so it is the impression only if nothing was logged
    // after it. An empty journal gives an empty event, and the comparison then fails instead of
    // reading past the end.
    engine::AnalyticsEvent lastImpression() {
        const auto& journal = engine::Analytics::Current().journal();
        return journal.empty() ? engine::AnalyticsEvent{} : journal.back();
    }
};

}  // namespace

// Zero is inside the range and one is outside, for attribution and analytics alike. NaN is dropped
// by both and leaves two warnings for the one notice, while -0.01 and 1 are dropped without that
// warning.
TEST_F(RevenueTest, MediationRangeIsZeroUpToOneForBothAndNaNIsDropped) {
    struct Case {
        double revenue;
        bool reported;
    };
    for (Case c :
         {Case{-0.01, false}, Case{0, true}, Case{0.5, true}, Case{1, false}, Case{kNaN, false}}) {
        auto* m = Make();
        engine::SimAttribution::Current().ClearRevenues();
        engine::Analytics::Current().ClearJournal();
        engine::LogCapture log;
        engine::AdInfo info{"n-inter", "INTER", "NetA", "place", c.revenue};
        m->OnRevenueMAXPaidEvent("n-inter", &info);
        EXPECT_EQ(records().size(), c.reported ? 1u : 0u) << c.revenue;
        EXPECT_EQ(impressions(), c.reported ? 1 : 0) << c.revenue;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a number"),
                  std::isnan(c.revenue) ? 2 : 0);
        engine::Object::Destroy(m->gameObject());
        Step();
    }
}

// The record keeps the placement, but the event does not carry it; there it is the format that is
// passed on instead.
TEST_F(RevenueTest, MediationRecordAndEventCarryTheInfoInOrder) {
    auto* m = Make();
    engine::AdInfo info{"n-inter", "INTER", "NetA", "place", 0.25};
    engine::LogCapture log;
    m->OnRevenueMAXPaidEvent("n-inter", &info);
    ASSERT_EQ(records().size(), 1u);
    const auto& r = records()[0];
    EXPECT_EQ(r.source, "applovin_max_sdk");
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "NetA");
    EXPECT_EQ(r.unit, "n-inter");
    EXPECT_EQ(r.placement, "place");
    EXPECT_EQ(Params(lastImpression()),
              (std::vector<std::string>{"ad_platform='Applovin'", "ad_source='NetA'",
                                        "ad_unit_name='n-inter'", "ad_format='INTER'",
                                        "currency='USD'", "value=0.250000"}));
    EXPECT_TRUE(log.Contains(
        "Ad MAX revenue: source=applovin_max_sdk revenue=0.25 USD network=NetA unit=n-inter "
        "placement=place"));
    EXPECT_TRUE(log.Contains("MAX To Firebase revenue: 0.25"));
    // The count stays at the one record made above, which shows that a null info is accepted and
    // adds nothing.
    m->OnRevenueMAXPaidEvent("n-inter", nullptr);
    EXPECT_EQ(records().size(), 1u) << "no info, no report";
}

// Both conditions are needed to keep a payment from attribution: the format BANNER and the
// network's name, compared without regard to case. The same network as INTER, or another network
// as BANNER, is recorded. The impression is logged in all three cases.
TEST_F(RevenueTest, ExcludedBannerNetworkReachesAnalyticsOnly) {
    struct Case {
        const char* format;
        const char* network;
        size_t records;
    };
    auto* m = Make();
    for (Case c : {Case{"BANNER", "meta AUDIENCE network", 0},
                   Case{"INTER", "Meta Audience Network", 1}, Case{"BANNER", "Other Network", 1}}) {
        engine::SimAttribution::Current().ClearRevenues();
        engine::Analytics::Current().ClearJournal();
        engine::AdInfo info{"u", c.format, c.network, "", 0.1};
        m->OnRevenueMAXPaidEvent("u", &info);
        EXPECT_EQ(records().size(), c.records) << c.format << " " << c.network;
        EXPECT_EQ(impressions(), 1) << c.format << " " << c.network;
    }
}

// The two receivers disagree about zero: attribution records it, analytics does not. One million
// micros is 1.0 and is outside the range for both, and so is -1.
TEST_F(RevenueTest, MobileAdvertisingMicrosInSinglePrecision) {
    struct Case {
        long long micros;
        size_t records;
        int impressions;
    };
    auto* m = Make();
    std::vector<std::string> reported;
    for (Case c : {Case{0, 1, 0}, Case{999'999, 1, 1}, Case{1'000'000, 0, 0}, Case{-1, 0, 0}}) {
        engine::SimAttribution::Current().ClearRevenues();
        engine::Analytics::Current().ClearJournal();
        engine::AdValue value{c.micros, "EUR"};
        m->SendRevenueAdmob(&value);
        EXPECT_EQ(records().size(), c.records) << c.micros;
        EXPECT_EQ(impressions(), c.impressions) << c.micros;
        if (!records().empty()) {
            EXPECT_EQ(records()[0].source, "admob_sdk");
            EXPECT_EQ(records()[0].currency, "USD") << "the payment's own currency is not used";
            // The expected value is worked out in float and widened only afterwards. For 999'999 a
            // product in double differs in the later digits, and EXPECT_EQ on doubles allows no
            // difference.
            EXPECT_EQ(records()[0].revenue,
                      static_cast<double>(static_cast<float>(c.micros) * 0.000001f));
        }
        // Only the 999'999 case logs an impression. Its parameters are copied out here because the
        // next case clears the journal.
        if (impressions() == 1) reported = Params(lastImpression());
    }
    EXPECT_EQ(reported,
              (std::vector<std::string>{
                  "ad_source='admob'", "ad_format='app_open'", "currency='USD'",
                  "value=" + std::to_string(static_cast<double>(999'999.0f * 0.000001f))}));
    m->SendRevenueAdmob(nullptr);  // a missing payment reports nothing and does not fail
}

// The text is an amount in micros and a currency, parted by one bar: "2500|EUR" is 2500 /
// 1,000,000 = 0.0025 EUR. One part or three parts are refused with a warning that quotes the
// message. Unlike the payments of the test before, the currency is passed on as it came.
TEST_F(RevenueTest, NativePaymentText) {
    struct Case {
        const char* text;
        bool reported;
        double revenue;
        const char* currency;
        const char* warning;
    };
    for (Case c :
         {Case{"2500|EUR", true, 0.0025, "EUR", nullptr},
          Case{"2500000|USD", true, 2.5, "USD", nullptr},  // no range test on this path
          Case{"2500", false, 0, "", "malformed message: 2500"},
          Case{"1|2|3", false, 0, "", "malformed message: 1|2|3"},
          Case{"abc|USD", false, 0, "", nullptr}, Case{"nan|USD", false, 0, "", nullptr}}) {
        engine::SimAttribution::Current().ClearRevenues();
        engine::Analytics::Current().ClearJournal();
        engine::LogCapture log;
        const auto revenue = AdRevenue::ReportNative(c.text);
        EXPECT_EQ(revenue.has_value(), c.reported) << c.text;
        EXPECT_EQ(records().size(), c.reported ? 1u : 0u) << c.text;
        EXPECT_EQ(impressions(), c.reported ? 1 : 0) << c.text;
        // A null warning means that the log is not checked, so the last two cases claim only that
        // nothing was reported.
        if (c.warning) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1) << c.text;
        }
        // Nothing was recorded in these cases, so the checks below would index an empty list.
        if (!c.reported) continue;
        EXPECT_DOUBLE_EQ(records()[0].revenue, c.revenue);
        EXPECT_EQ(records()[0].currency, c.currency);
        EXPECT_EQ(records()[0].source, "admob_sdk");
        EXPECT_EQ(Params(lastImpression()),
                  (std::vector<std::string>{"ad_platform='nativeAd'",
                                            std::string("currency='") + c.currency + "'",
                                            "value=" + std::to_string(c.revenue)}));
    }
}

// The range is open at both ends here: 0 is refused, where the mediation path takes it. The width
// and height serve only for the unit's name, 300 and 250 giving adverty_300x250.
TEST_F(RevenueTest, InSceneOpenRangeAndUnitName) {
    struct Case {
        double price;
        bool reported;
    };
    for (Case c : {Case{0.002, true}, Case{0, false}, Case{1, false}, Case{kNaN, false}}) {
        engine::SimAttribution::Current().ClearRevenues();
        engine::Analytics::Current().ClearJournal();
        AdRevenue::ReportInScene(c.price, 300, 250);
        EXPECT_EQ(records().size(), c.reported ? 1u : 0u) << c.price;
        EXPECT_EQ(impressions(), c.reported ? 1 : 0) << c.price;
    }
    AdRevenue::ReportInScene(0.002, 300, 250);
    EXPECT_EQ(records().back().source, "adverty");
    EXPECT_EQ(records().back().unit, "adverty_300x250");
    EXPECT_EQ(Params(lastImpression()),
              (std::vector<std::string>{"ad_platform='Adverty'", "value=0.002000", "currency='USD'",
                                        "ad_unit_name='adverty_300x250'"}));
}

// The test never calls the report method itself. Both notices must arrive through the handlers
// that the started manager attached, one for banners and one for interstitials.
TEST_F(RevenueTest, MediationAndAppOpenNoticesAreReported) {
    auto* m = Started();
    engine::AdInfo info{"banner", "BANNER", "NetA", "", 0.01};
    mediation().banner.revenuePaid.Raise("banner", info);
    mediation().interstitial.revenuePaid.Raise("n-inter", info);
    EXPECT_EQ(records().size(), 2u);
    EXPECT_EQ(impressions(), 2);
    (void)m;
}

// ---- the medium rectangle ----

TEST_F(RevenueTest, MediumRectanglePlacedAboveTheBanner) {
    // The expected positions are in density-independent units, pixels divided by dpi / 160. At 440
    // dpi that is 2.75: 1080 gives 392.7, less 300 and halved is 46; 2340 gives 850.9, less 340 is
    // 510, fractions dropped. A dpi of 0 or below counts as a factor of 1, so 360x640 gives 30 and
    // 300. On 200x300 both results would be negative and are held at 0.
    struct Case {
        int width, height;
        float dpi;
        int x, y;
    };
    // Size and dpi are static state shared with the other tests. They are put back after the loop,
    // which is always reached because EXPECT does not leave the test.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const float dpi = engine::Screen::dpi();
    for (Case c : {Case{1080, 2340, 440, 46, 510}, Case{360, 640, 0, 30, 300},
                   Case{360, 640, -5, 30, 300}, Case{200, 300, 160, 0, 0}}) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        auto* mrec = engine::GameObject::Create("mrec")->AddComponent<BannerMrec>();
        mrec->LoadAdMrec();
        EXPECT_EQ(mrec->xPosition, c.x) << c.width << "x" << c.height << " @" << c.dpi;
        EXPECT_EQ(mrec->yPosition, c.y) << c.width << "x" << c.height << " @" << c.dpi;
        engine::Object::Destroy(mrec->gameObject());
        Step();
    }
    engine::Screen::SetResolution(width, height);
    engine::Screen::SetDpi(dpi);
}

// The view is created once and kept over a second load, so a payment is reported once and not once
// per load. The payment of 2500 micros is 0.0025, inside the range. Showing and hiding then go
// through the manager, which finds the rectangle by its bannerMrec field.
TEST_F(RevenueTest, MediumRectangleReusesItsViewAndReportsItsPayments) {
    auto* m = Make();
    auto* mrec = m->gameObject()->AddComponent<BannerMrec>();
    m->bannerMrec = mrec;
    mrec->LoadAdMrec();
    auto view = mrec->_bannerView;
    mrec->LoadAdMrec();
    EXPECT_EQ(mrec->_bannerView, view) << "a second load reuses the view";
    EXPECT_EQ(core().Count("mobile-ads", "CreateBannerView"), 1);
    view->paid.Raise(engine::AdValue{2500, "USD"});
    // ASSERT ends the test here if the payment made no record, before the next line would read the
    // first one.
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].source, "admob_sdk");
    EXPECT_EQ(impressions(), 1);
    m->ShowBannerMrec();
    EXPECT_TRUE(engine::AdScreen::Current().boxes().at(0).visible);
    m->HideBannerMrec();
    EXPECT_FALSE(engine::AdScreen::Current().boxes().at(0).visible);
}
