// The attribution starter: its configuration and what its notices log.

#include "AdsFixture.h"
#include "engine/platform/SimAttribution.h"
#include "game/ads/AdjustManager.h"

namespace {

class AttributionStartTest : public AdsFixture {};

}  // namespace

TEST_F(AttributionStartTest, StartsInProductionWithTheSettingsTokenAndLogsItsNotices) {
    auto* go = engine::GameObject::Create("attribution");
    // The object stays inactive while the token is filled in, so that the component wakes with its
    // settings complete.
    go->SetActive(false);
    go->AddComponent<AdjustManager>()->appToken = "abc123def456";
    go->SetActive(true);
    auto& sim = engine::SimAttribution::Current();
    ASSERT_TRUE(sim.started());
    const auto& config = sim.config();
    EXPECT_EQ(config.appToken, "abc123def456");
    EXPECT_EQ(config.environment, engine::AttributionEnvironment::Production);
    EXPECT_FALSE(config.allowSuppressLogLevel);
    EXPECT_EQ(config.logLevel, engine::AttributionLogLevel::Verbose);

    // Capturing begins after the start, so the exact list below holds nothing but the lines of the
    // three notices.
    engine::LogCapture log;
    engine::TrackingResult failed;
    failed.message = "offline";
    failed.eventToken = "tok";
    failed.willRetry = true;
    // The handlers are called straight from the configuration, without the simulated service
    // answering anything.
    config.eventFailed(failed);
    // A missing link still gets the heading line, followed by the null message in place of an
    // address.
    config.deferredDeeplink(std::nullopt);
    config.deferredDeeplink(std::string("knotwise://level/3"));
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Event tracking failed!", "Message: offline", "EventToken: tok",
                         "WillRetry: True", "Deferred deeplink reported!", "Deeplink URL is null!",
                         "Deferred deeplink reported!", "Deeplink URL: knotwise://level/3"}));

    log.Clear();
    // The fixture answers by hand, so the start waits here until it is answered, and the next
    // frame delivers the notices.
    ASSERT_TRUE(core().Answer("InitSdk", engine::SimAnswer::Ok()));
    Step();
    EXPECT_TRUE(log.Contains("Session tracked successfully!"));
    EXPECT_TRUE(log.Contains("Attribution changed!"));
    EXPECT_TRUE(log.Contains("Tracker name: Organic"));
    // The identifier is a separate request with its own answer, logged a frame after it.
    ASSERT_TRUE(core().Answer("GetAdid", engine::SimAnswer::Ok()));
    Step();
    EXPECT_TRUE(log.Contains(std::string("ADID: ") + engine::SimAttribution::kAdid));
}
