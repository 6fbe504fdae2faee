/*
 * Checks the start of the advertising manager: the single instance, the analytics check, the
 * consent decision and the first loads. The fixture leaves the services unanswered, so a test
 * wakes a manager, steps a frame, answers one request and steps again to let the answer arrive.
 * The order of those answers is what most tests are about, because consent and the mediation
 * service become ready independently. Platform and stored texts have to be set before the manager
 * is made, since it reads them as it starts.
 */
#include "AdsFixture.h"
#include "engine/core/Ref.h"
#include "engine/platform/PhonePreferences.h"
#include "engine/platform/SimConsentForm.h"
#include "engine/platform/SimJavaBridge.h"

namespace {

class StartTest : public AdsFixture {};

// One row of the consent table; consent says whether the text alone is enough to skip the form.
struct ConsentCase {
    const char* name;
    engine::RuntimePlatform platform;
    const char* text;  // in the phone's preferences (Android) or the engine's store (iPhone)
    bool consent;
};

class ConsentTest : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

}  // namespace

TEST_P(ConsentTest, TheConsentTextDecidesWhetherTheFormRuns) {
    const ConsentCase& c = GetParam();
    engine::Application::SetPlatform(c.platform);
    if (c.platform == engine::RuntimePlatform::Android)
        engine::PhonePreferences::Current().SetString("IABTCF_AddtlConsent", c.text);
    else
        engine::PreferenceStore::Current().SetString("IABTCF_AddtlConsent", c.text);
    Make();
    Step();
    // The Java bridge is used on Android and on neither of the other platforms, which shows where
    // the text was read from.
    EXPECT_EQ(core().Count("java", "FindClass") > 0,
              c.platform == engine::RuntimePlatform::Android);
    if (c.consent) {
        EXPECT_EQ(mediation().HasUserConsent(), true);
        EXPECT_EQ(core().Count("consent", "Update"), 0);
    } else {
        EXPECT_EQ(mediation().HasUserConsent(), std::nullopt) << "unset until the form is done";
        EXPECT_EQ(core().Count("consent", "Reset"), 1);
        // The form's first request is left waiting, which is why the consent is still unset.
        EXPECT_EQ(core().Pending("Update").size(), 1u);
    }
}

// The rows fix the limit on the length: "abc" with three characters runs the form and "abcd" with
// four does not. The other system gets consent with an empty text, so there the text does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConsentTest,
    ::testing::Values(ConsentCase{"OtherSystem", engine::RuntimePlatform::Other, "", true},
                      ConsentCase{"Empty", engine::RuntimePlatform::Android, "", false},
                      ConsentCase{"TwoChars", engine::RuntimePlatform::Android, "1~", false},
                      ConsentCase{"ThreeChars", engine::RuntimePlatform::Android, "abc", false},
                      ConsentCase{"FourChars", engine::RuntimePlatform::Android, "abcd", true},
                      ConsentCase{"Marker", engine::RuntimePlatform::Android, "2878", true},
                      ConsentCase{"SecondSystemReadsTheStore",
                                  engine::RuntimePlatform::IPhonePlayer, "2878", true},
                      ConsentCase{"SecondSystemEmpty", engine::RuntimePlatform::IPhonePlayer, "",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartTest, OneManagerAndACopyThatStartsNothing) {
    EXPECT_FALSE(ManagerAds::ins());
    // The empty reference can be tested as false, but a call through it throws.
    EXPECT_THROW(ManagerAds::ins()->ShowBanner(), engine::MissingReferenceException);
    ManagerAds* first = Make();
    // Held by Ref, which turns false once the copy is destroyed; a plain pointer would dangle
    // after the Step.
    engine::Ref<ManagerAds> second(Make());
    Step();
    EXPECT_EQ(ManagerAds::ins(), first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->gameObject()->scene(), &engine.dontDestroyScene());
    // One start of everything: the copy's enable and first frame did nothing.
    EXPECT_EQ(core().Count("mobile-ads", "SetPauseAppOnBackground"), 1);
    EXPECT_EQ(core().Count("analytics", "CheckAndFixDependencies"), 1);
    EXPECT_EQ(core().Count("mediation", "InitializeSdk"), 1);
    EXPECT_EQ(core().Count("mobile-ads", "Initialize"), 1);
}

TEST_F(StartTest, AnalyticsStartsWithCollectionOn) {
    Make();
    // The request is already waiting after Make, before any frame has run.
    EXPECT_TRUE(core().Answer("CheckAndFixDependencies", engine::SimAnswer::Ok()));
    Step();
    EXPECT_TRUE(engine::Analytics::Current().collectionEnabled());
}

TEST_F(StartTest, AMissingPreferenceClassIsLoggedAndCountsAsNoConsent) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Removed before the manager wakes, so its first lookup of the class already fails.
    engine::SimJavaBridge::Current().Remove(engine::SimJavaBridge::kPreferenceClass);
    engine::LogCapture log;
    Make();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PlayerPrefsNative GetString is error"), 2)
        << "asked twice, failing each time";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ClassNotFoundException"), 2);
    EXPECT_EQ(core().Pending("Update").size(), 1u);
}

TEST_F(StartTest, AConsentUpdateErrorStillLoadsTheAdverts) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Make();
    Step();
    // The update fails while the mediation service is still unanswered, so consent is settled
    // first and the loads have to wait.
    core().Answer("Update", engine::SimAnswer::Fail(3, "no network"));
    Step();
    EXPECT_EQ(mediation().HasUserConsent(), true);
    EXPECT_EQ(Loads("LoadInterstitial", "hi-inter"), 0)
        << "wanted, but the service is not ready yet";
    core().Answer("InitializeSdk", engine::SimAnswer::Ok());
    Step();
    EXPECT_EQ(Loads("LoadInterstitial", "hi-inter"), 1)
        << "asked once, not again by the wanted loads";
    EXPECT_EQ(Loads("LoadRewarded", "hi-reward"), 1);
    EXPECT_EQ(Loads("LoadBanner", "banner"), 2)
        << "once at the start of the handlers, once for the wanted loads";
}

TEST_F(StartTest, TheFormHoldsTheGameAtTimeScaleZeroUntilAnswered) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Make();
    Step();
    core().Answer("Update", engine::SimAnswer::Ok());
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Fifty frames of 0.1 s are 5 s of real frames, so the pause does not end by itself.
    Step(50);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(core().Answer("LoadAndShowConsentFormIfRequired", engine::SimAnswer::Ok("accept")));
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(mediation().HasUserConsent(), true) << "the accepted form wrote a consent text";
}

TEST_F(StartTest, NoConsentWhenAdvertsMayNotBeRequested) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // The form will be accepted below, yet this setting wins: consent ends as false, not unset,
    // and time runs again.
    engine::SimConsentForm::Current().SetCanRequestAds(false);
    Make();
    Step();
    core().Answer("Update", engine::SimAnswer::Ok());
    Step();
    core().Answer("LoadAndShowConsentFormIfRequired", engine::SimAnswer::Ok("accept"));
    Step();
    EXPECT_EQ(mediation().HasUserConsent(), false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StartTest, BusinessUnitsParameterListsOnlyTheIdsThatExist) {
    // The changes are applied while the object is inactive, so the manager wakes with the four ids
    // already blank and two left to list.
    Make([](ManagerAds& m) {
        m.highFloorInterstitialUnitAdId = m.mediumFloorInterstitialUnitAdId = "";
        m.highFloorRewardUnitAdId = m.mediumFloorRewardUnitAdId = "";
    });
    Step();
    EXPECT_EQ(mediation().ExtraParameter("disable_b2b_ad_unit_ids"), "n-inter,n-reward");
    // The first manager must be gone before another can start, or the new one would be taken for a
    // copy.
    engine::Object::Destroy(ManagerAds::ins()->gameObject());
    engine.FlushDestroyed();
    engine::Engine fresh;
    // The new engine has its own current simulation, so the policy from SetUp has to be set again.
    engine::SimulationCore::Current().SetPolicy(engine::AnswerPolicy::ByHand);
    // Built without Make, which would fill in the other ids, and stepped through the fresh engine
    // because the fixture's Step drives the old one.
    auto* go = engine::GameObject::Create("ads");
    go->SetActive(false);
    auto* m = go->AddComponent<ManagerAds>();
    m->interstitialAdUnitId = m->rewardedAdsAdUnitId = "";
    go->SetActive(true);
    fresh.Step(kFrame);
    // With no ids the parameter is not set at all, which differs from an empty text.
    EXPECT_EQ(engine::SimAdMediation::Current().ExtraParameter("disable_b2b_ad_unit_ids"),
              std::nullopt);
}
