// The remote configuration, attribution, in-scene advert and local notification stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimAttribution.h"
#include "engine/platform/SimInSceneAds.h"
#include "engine/platform/SimLocalNotifications.h"
#include "engine/platform/SimRemoteConfig.h"
#include "engine/platform/SimulationCore.h"

using namespace engine;

namespace {

// Gives each test an engine of its own and a clock that moves only through Step, 0.1 seconds a
// frame. The simulated services answer in later frames rather than inside the call, so the tests
// step before they look at results.
class PhoneServicesTest : public ::testing::Test {
protected:
    void Step(int frames = 1) { engine.StepFrames(frames, 0.1f); }
    SimulationCore& core() { return SimulationCore::Current(); }
    Engine engine;
};

}  // namespace

TEST(ConfigValueTest, TextsReadByTheServicesRules) {
    struct Case {
        const char* text;
        std::optional<bool> boolean;    // none: an error
        std::optional<int64_t> number;  // none: an error
    };
    // The two readings are independent: 1 and 0 pass as both, words only as booleans, and other
    // whole numbers only as numbers. Empty text is false but no number. A leading space or a minus
    // is accepted in a number, a fraction is not, and 4294967296 shows that the range goes past 32
    // bits.
    const Case cases[] = {
        {"1", true, 1},
        {"YES", true, std::nullopt},
        {"On", true, std::nullopt},
        {"t", true, std::nullopt},
        {"0", false, 0},
        {"", false, std::nullopt},
        {"Off", false, std::nullopt},
        {"n", false, std::nullopt},
        {"maybe", std::nullopt, std::nullopt},
        {" 45", std::nullopt, 45},
        {"-2", std::nullopt, -2},
        {"4294967296", std::nullopt, 4294967296LL},
        {"1.0", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the text to the message of a failure in this round.
        SCOPED_TRACE(c.text);
        ConfigValue v(c.text);
        EXPECT_EQ(v.StringValue(), c.text);
        if (c.boolean)
            EXPECT_EQ(v.BooleanValue(), *c.boolean);
        else
            EXPECT_THROW(v.BooleanValue(), RemoteValueError);
        if (c.number)
            EXPECT_EQ(v.LongValue(), *c.number);
        else
            EXPECT_THROW(v.LongValue(), RemoteValueError);
    }
}

TEST_F(PhoneServicesTest, RemoteValuesAreTheServersOnceFetchedAndActivated) {
    auto& remote = SimRemoteConfig::Current();
    remote.SetServer({{"Time_Show_Ads", "45"}});
    std::vector<RemoteTaskOutcome> outcomes;
    // Collects the outcomes of fetches and activations in one list, in order of arrival, so the
    // indices below count across both.
    auto keep = [&](const RemoteTaskOutcome& o) { outcomes.push_back(o); };
    remote.Fetch(nullptr, keep);
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    Step(2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succeeded());
    EXPECT_EQ(remote.GetValue("Time_Show_Ads").StringValue(), "") << "fetched, not active";
    // Fetching only stores the values; this second step makes them visible to GetValue.
    remote.Activate(nullptr, keep);
    Step(2);
    EXPECT_EQ(remote.GetValue("Time_Show_Ads").LongValue(), 45);
    EXPECT_EQ(remote.GetValue("isMkt").StringValue(), "") << "no defaults: undefined is empty";

    // By hand: a failed fetch is a faulted task, "canceled" a cancelled one; neither changes the
    // values an activation then makes active.
    core().SetPolicy(AnswerPolicy::ByHand);
    // The server now says 0, but neither fetch below succeeds, so this value must never show up.
    remote.SetServer({{"Time_Show_Ads", "0"}});
    remote.Fetch(nullptr, keep);
    // By hand, a call waits until it is answered by name, and the outcome still arrives only with
    // the next frames.
    core().Answer("FetchAsync", SimAnswer::Fail(1, "offline"));
    remote.Fetch(nullptr, keep);
    // The answer itself is Ok; its text alone makes the outcome a cancelled one.
    core().Answer("FetchAsync", SimAnswer::Ok("canceled"));
    Step(2);
    // The two from the automatic part and the two answered by hand.
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[2].status, RemoteTaskOutcome::Status::Faulted);
    EXPECT_EQ(outcomes[2].error, "offline");
    EXPECT_EQ(outcomes[3].status, RemoteTaskOutcome::Status::Canceled);
    remote.Activate(nullptr, keep);
    core().Answer("ActivateAsync", SimAnswer::Ok());
    Step(2);
    // The activation has nothing newer to take over, so the 45 fetched first stays.
    EXPECT_EQ(remote.GetValue("Time_Show_Ads").StringValue(), "45");
}

TEST_F(PhoneServicesTest, AttributionStartsWithASessionAndKeepsEveryRevenue) {
    auto& attribution = SimAttribution::Current();
    std::vector<std::string> notices;
    AttributionConfig config;
    config.appToken = "abcdefghijkl";
    config.environment = AttributionEnvironment::Production;
    // The callbacks write into one list, so their order relative to each other can be checked.
    config.sessionTracked = [&](const TrackingResult& r) {
        notices.push_back("session " + r.adid.value_or(""));
    };
    config.sessionFailed = [&](const TrackingResult& r) {
        notices.push_back(std::string("failed, retry ") + (r.willRetry ? "yes" : "no"));
    };
    config.attributionChanged = [&](const AttributionInfo& i) {
        notices.push_back("attribution " + i.network.value_or(""));
    };
    attribution.Start(config);
    EXPECT_TRUE(notices.empty());
    Step(2);
    // The session is reported before the attribution.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"session sim-advertising-id", "attribution Organic"}));
    // The core keeps a journal of calls for each service, with the arguments written as text.
    EXPECT_EQ(core().Calls("attribution")[0], "InitSdk abcdefghijkl production");

    core().SetPolicy(AnswerPolicy::ByHand);
    attribution.Start(config);
    core().Answer("InitSdk", SimAnswer::Fail(3, "no network"));
    Step(2);
    // Only the newest entry matters, since the list still holds the two from the first start.
    EXPECT_EQ(notices.back(), "failed, retry yes");

    AdRevenueRecord record{"admob_sdk",         0.0025,      "EUR", std::nullopt,
                           std::string("unit"), std::nullopt};
    attribution.TrackAdRevenue(record);
    ASSERT_EQ(attribution.revenues().size(), 1u);
    EXPECT_EQ(attribution.revenues()[0].currency, "EUR");
    // An unset field must come back unset, not as an empty text.
    EXPECT_FALSE(attribution.revenues()[0].network);
}

TEST_F(PhoneServicesTest, InSceneAdvertsSeeTheirCameraAndAnnounceAReadyAdvert) {
    auto& scene = SimInSceneAds::Current();
    auto* camera = GameObject::Create("Main Camera");
    scene.SetMainCamera(camera);
    EXPECT_EQ(scene.camera(), "Main Camera");
    scene.SetMainCamera(nullptr);
    EXPECT_EQ(scene.camera(), "");
    // Clearing the camera is recorded as a call of its own, with none in place of a name.
    EXPECT_EQ(core().Calls("in-scene").back(), "SetMainCamera none");

    int ready = 0;
    scene.adReady.Add([&](double price, int width, int height) {
        ++ready;
        // The price comes from the automatic policy's revenue, so the test reads it there and does
        // not repeat a number.
        EXPECT_DOUBLE_EQ(price, core().automatic().revenue);
        EXPECT_EQ(width, 300);
        EXPECT_EQ(height, 250);
    });
    scene.SetUserConsent(true);
    scene.Init(camera);
    // Nothing is announced inside Init; the advert is ready only after the frames that follow.
    EXPECT_EQ(ready, 0);
    Step(2);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(scene.initialized());
    scene.Terminate();
    EXPECT_FALSE(scene.initialized());
}

TEST_F(PhoneServicesTest, NotificationsNeedAChannelAPositiveRepeatAndCanAllBeCancelled) {
    auto& n = SimLocalNotifications::Current();
    const std::string permission = "android.permission.POST_NOTIFICATIONS";
    LocalNotification note{"Title ", "Body",   DateTime(2024, 1, 1, 11, 0, 0),
                           "icon_1", "icon_0", TimeSpan::FromDays(7)};
    // The channel has to be registered before anything is sent to it.
    EXPECT_THROW(n.SendNotification(note, "default_channel"), std::invalid_argument)
        << "no such channel yet";
    n.RegisterChannel({"default_channel", "Default Channel", "Full Lives", 3});
    EXPECT_GT(n.SendNotification(note, "default_channel"), 0);
    LocalNotification still = note;
    // A copy with a repeat of zero, which is refused although the channel now exists.
    still.repeatInterval = TimeSpan(0);
    EXPECT_THROW(n.SendNotification(still, "default_channel"), std::invalid_argument);
    // Makes just the next send fail; the one after it goes through again.
    n.FailSends(1, "the service refused it");
    EXPECT_THROW(n.SendNotification(note, "default_channel"), std::runtime_error);
    n.SendNotification(note, "default_channel");
    // The first accepted send and the last one. The three that threw have left nothing scheduled.
    EXPECT_EQ(n.scheduled().size(), 2u);
    n.CancelAllScheduled();
    EXPECT_TRUE(n.scheduled().empty());

    // The permission: granted by the policy; refused by hand.
    std::vector<bool> answers;
    // Answered by the automatic policy, which grants it.
    n.RequestPermission(permission, nullptr, [&](bool granted) { answers.push_back(granted); });
    Step(2);
    EXPECT_TRUE(n.HasPermission(permission));
    core().SetPolicy(AnswerPolicy::ByHand);
    n.RequestPermission(permission, nullptr, [&](bool granted) { answers.push_back(granted); });
    // The request itself succeeds and carries a refusal, so the callback receives false.
    core().Answer("RequestPermission", SimAnswer::Ok("deny"));
    Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The later refusal replaces the permission granted before.
    EXPECT_FALSE(n.HasPermission(permission));
}
