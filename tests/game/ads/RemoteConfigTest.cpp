// The remote settings: the server's texts to the manager's fields, key by key in order, with the
// reading stopped at the first value that cannot be read.

#include <map>

#include "AdsFixture.h"
#include "engine/platform/SimJavaBridge.h"
#include "engine/platform/SimRemoteConfig.h"

namespace {

// Every key with a value that differs from the constructor's.
std::map<std::string, std::string> Full() {
    return {{"Time_Show_Ads", "45"},
            {"activeNative", "false"},
            {"v1", "true"},
            {"v2", "1"},
            {"v3", "on"},
            {"ctaPos", "top"},
            {"setCloseButtonSize", "big"},
            {"isMkt", "true"},
            {"indexShowNative", "7"},
            {"indexTypeShow", "1"},
            {"numberLevelUnlock", "5"},
            {"isShowPopupToUnlockLevel", "false"}};
}

// The map comes in by value, so the caller's table stays as it was and each case builds its own.
// The index operator overwrites a key that is present and adds one that is not.
std::map<std::string, std::string> With(std::map<std::string, std::string> values,
                                        const std::string& key, const std::string& text) {
    values[key] = text;
    return values;
}

// Erasing a key that is absent changes nothing, so a misspelt key would quietly give the full
// table back.
std::map<std::string, std::string> Without(std::map<std::string, std::string> values,
                                           const std::string& key) {
    values.erase(key);
    return values;
}

class RemoteConfigTest : public AdsFixture {
protected:
    // A manager whose analytics check and remote fetch and activation are answered.
    ManagerAds* Configured(const std::map<std::string, std::string>& server,
                           const std::string& dependencies = "", bool fetchOk = true) {
        // The server's texts are put in place before the manager exists, so its fetch can only
        // meet this case's values.
        engine::SimRemoteConfig::Current().SetServer(server);
        ManagerAds* m = Make();
        Step();
        // A missing dependency is still an answer of Ok that carries a text; an empty text means
        // that nothing is missing.
        EXPECT_TRUE(core().Answer("CheckAndFixDependencies", engine::SimAnswer::Ok(dependencies)));
        Step();
        // The fetch and the activation are answered only when they were asked for. A manager that
        // stops at the dependency check leaves nothing to answer here, and the helper still
        // returns it for the test to inspect.
        if (core().Answer("FetchAsync", fetchOk ? engine::SimAnswer::Ok()
                                                : engine::SimAnswer::Fail(1, "offline"))) {
            Step();
            if (core().Answer("ActivateAsync", engine::SimAnswer::Ok())) Step();
        }
        return m;
    }
    // Gives the keys in the order they were asked for, repeats included, counted since the journal
    // was last cleared. Full() has 12 keys, but activeNative is asked for three times, so a
    // complete reading gives 14.
    std::vector<std::string> KeysRead() {
        std::vector<std::string> keys;
        for (const auto& e : core().journal())
            if (e.service == "remote-config" && e.call == "GetValue")
                keys.push_back(e.arguments[0]);
        return keys;
    }
};

}  // namespace

// Fields that are not reached keep the constructor's values: 30, true, false, 3 and 1. The key
// that stops the reading is itself counted: isMkt is the tenth read and numberLevelUnlock the
// thirteenth, hence 10 and 13. A cool-down of 0 or below ends as 30, and an unlock level of 0 ends
// as 1 while -2 is kept. 4294967299 is 2^32 + 3, so its low 32 bits give 3. Without its key
// activeNative becomes false, not the constructor's true, and the reading goes on.
TEST_F(RemoteConfigTest, ServerTextsToFields) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> server;
        int timeShowAds;
        bool activeNative;
        bool isMkt;
        int indexShowNative;
        int numberLevelUnlock;
        size_t keysRead;
        bool activated;
    };
    const std::vector<Case> cases = {
        {"all keys", Full(), 45, false, true, 7, 5, 14, true},
        {"no cool-down key: nothing read", Without(Full(), "Time_Show_Ads"), 30, true, false, 3, 1,
         1, false},
        {"cool-down 0", With(Full(), "Time_Show_Ads", "0"), 30, false, true, 7, 5, 14, true},
        {"negative cool-down", With(Full(), "Time_Show_Ads", "-5"), 30, false, true, 7, 5, 14,
         true},
        {"unlock 0", With(Full(), "numberLevelUnlock", "0"), 45, false, true, 7, 1, 14, true},
        {"unlock 1", With(Full(), "numberLevelUnlock", "1"), 45, false, true, 7, 1, 14, true},
        {"unlock -2", With(Full(), "numberLevelUnlock", "-2"), 45, false, true, 7, -2, 14, true},
        {"unlock low 32 bits", With(Full(), "numberLevelUnlock", "4294967299"), 45, false, true, 7,
         3, 14, true},
        {"isMkt in capitals", With(Full(), "isMkt", "YES"), 45, false, true, 7, 5, 14, true},
        {"isMkt outside the lists stops the reading", With(Full(), "isMkt", "maybe"), 45, false,
         false, 3, 1, 10, false},
        {"activeNative undefined", Without(Full(), "activeNative"), 45, false, true, 7, 5, 14,
         true},
        {"unlock not a number", With(Full(), "numberLevelUnlock", "five"), 45, false, true, 7, 1,
         13, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // KeysRead() goes through the whole journal, so reads left from the previous case would be
        // added to this one's count.
        core().ClearJournal();
        ManagerAds* m = Configured(c.server);
        EXPECT_EQ(m->timeShowAds, c.timeShowAds) << c.name;
        EXPECT_EQ(m->activeNative, c.activeNative) << c.name;
        EXPECT_EQ(m->isMkt, c.isMkt) << c.name;
        EXPECT_EQ(m->indexShowNative, c.indexShowNative) << c.name;
        EXPECT_EQ(m->numberLevelUnlock, c.numberLevelUnlock) << c.name;
        EXPECT_EQ(KeysRead().size(), c.keysRead) << c.name;
        // The line is logged only when the last key has been read, so it tells a complete reading
        // from one that stopped half way.
        EXPECT_EQ(log.Contains("Remote Config activated."), c.activated) << c.name;
        engine::Object::Destroy(m->gameObject());
        Step();
    }
}

// The order matters because a bad value cuts off the keys after it; moving a key changes which
// fields survive. The log writes the value as read, not the server's text: "false" comes out as
// "False".
TEST_F(RemoteConfigTest, KeysAreReadInOrderAndLogged) {
    engine::LogCapture log;
    Configured(Full());
    EXPECT_EQ(KeysRead(),
              (std::vector<std::string>{"Time_Show_Ads", "activeNative", "activeNative", "v1", "v2",
                                        "v3", "ctaPos", "setCloseButtonSize", "activeNative",
                                        "isMkt", "indexShowNative", "indexTypeShow",
                                        "numberLevelUnlock", "isShowPopupToUnlockLevel"}));
    EXPECT_TRUE(log.Contains("activeNative --------------------False"));
    EXPECT_TRUE(log.Contains("indexShowNative --------------------7"));
    EXPECT_TRUE(log.Contains("indexTypeShow--------------------1"));
}

// The texts "true", "1" and "on" all arrive as true, which is why v1, v2 and v3 differ in Full().
// An undefined ctaPos still makes the call, with an empty last argument, so the expected text ends
// in a space. An unreadable v2 stops the reading before the call is made.
TEST_F(RemoteConfigTest, ControlParametersReachTheNativeAdvert) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> server;
        const char* expected;  // the "setControlParams" call, or none
    };
    const std::vector<Case> cases = {
        {"all keys", Full(), "setControlParams true true true top"},
        {"ctaPos undefined: empty text", Without(Full(), "ctaPos"),
         "setControlParams true true true "},
        {"stopped before", With(Full(), "v2", "perhaps"), nullptr},
    };
    for (const Case& c : cases) {
        auto* nativeObject = engine::GameObject::Create("Native");
        auto* native = nativeObject->AddComponent<NativeInterstitial>();
        Step();  // its Java object
        // Clears what setting up the native advert left in the journal, so that the calls
        // collected below come from the manager's reading.
        core().ClearJournal();
        engine::SimRemoteConfig::Current().SetServer(c.server);
        // The steps of Configured() are written out here because that helper makes a manager
        // without a native advert, and the parameters need one to go to.
        ManagerAds* m = Make([native](ManagerAds& a) { a.nativeInterIngame = native; });
        Step();
        core().Answer("CheckAndFixDependencies", engine::SimAnswer::Ok());
        Step();
        core().Answer("FetchAsync", engine::SimAnswer::Ok());
        Step();
        core().Answer("ActivateAsync", engine::SimAnswer::Ok());
        Step();
        std::vector<std::string> calls;
        for (const auto& e : core().journal())
            if (e.call.find("setControlParams") != std::string::npos) {
                std::string text = "setControlParams";
                for (const auto& a : e.arguments) text += " " + a;
                calls.push_back(text);
            }
        // The comparison is with a list of one, so a second call with the same parameters would
        // fail the case too.
        if (c.expected)
            EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.name;
        else
            EXPECT_TRUE(calls.empty()) << c.name;
        engine::Object::Destroy(m->gameObject());
        engine::Object::Destroy(nativeObject);
        Step();
    }
}

// In the last two cases fetchOk stays true, so a fetch started in spite of the failed check would
// succeed and its reads would show up. Full() holds 45 and 5, which makes 30 and 1 a sign that the
// fields were left alone. The error must be logged once, not repeated by a later stage.
TEST_F(RemoteConfigTest, NoReadingWithoutTheServiceOrTheFetch) {
    struct Case {
        const char* name;
        std::string dependencies;
        bool fetchOk;
        const char* error;
    };
    for (Case c : {Case{"fetch failed", "", false, "Remote Config fetch failed."},
                   Case{"dependencies missing", "UnavailableMissing", true,
                        "dependencies are not available: UnavailableMissing"},
                   Case{"check cancelled", "canceled", true, "canceled"}}) {
        engine::LogCapture log;
        core().ClearJournal();
        ManagerAds* m = Configured(Full(), c.dependencies, c.fetchOk);
        EXPECT_TRUE(KeysRead().empty()) << c.name;
        EXPECT_EQ(m->timeShowAds, 30) << c.name;
        EXPECT_EQ(m->numberLevelUnlock, 1) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.name;
        engine::Object::Destroy(m->gameObject());
        Step();
    }
}
