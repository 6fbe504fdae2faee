/*
 * Checks the nodes that send messages or write into text labels, and a countdown that does both.
 * The base fixture listens to the messages listed in KW_MESSAGES before a test makes its nodes, so
 * whatever a node broadcasts lands in `sent` in order of arrival. Tests drive the nodes by hand:
 * Init, at which handlers are registered, then Run, then frames of 0.25 s through Step. The
 * countdown fixture builds on the same recorder and also collects the label's text and the
 * reported share of time frame by frame.
 */
#include <map>

#include "NodeFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/mechanics/BroadcastMessageNodes.h"
#include "game/mechanics/Parallel.h"
#include "game/mechanics/Sequence.h"
#include "game/mechanics/TextNodes.h"
#include "game/mechanics/WaitSecondsAndSetToText.h"
#include "game/services/ILocalizationService.h"

namespace test {
namespace {

// Texts "<language>:<key>", in a language the test switches.
class SwitchingLocalization : public ILocalizationService {
public:
    Event<>& OnLanguageChanged() override { return changed; }
    void ChangeLanguage(engine::SystemLanguage l) override { language = l; }
    void ChangeLanguage(const std::string&) override {}
    engine::SystemLanguage GetCurrentLanguage() override { return language; }
    // English gives the prefix "en:" and every other language "fr:", so a localised string reveals
    // which language was current at the moment of the call.
    std::string Localize(const std::string& key) override {
        return (language == engine::SystemLanguage::English ? "en:" : "fr:") + key;
    }
    engine::SystemLanguage language = engine::SystemLanguage::English;
    Event<> changed;
};

// Recorder shared by the message tests. It registers no localisation service by itself, so a test
// can choose to run without one.
class MessageNodesTest : public NodeTest {
protected:
    MessageNodesTest() {
// Expanded once per entry of KW_MESSAGES. The payload type P is unused here because Record deduces
// it from the message constant.
#define KW_RECORD_MESSAGE(id, P) Record(Message::id);
        KW_MESSAGES(KW_RECORD_MESSAGE)
#undef KW_RECORD_MESSAGE
    }
    ~MessageNodesTest() override {
        // The locator is static and outlives the fixture. A service left in it would be found by
        // the next test and would break the one that expects none.
        ServiceLocator::Clear();
    }

    // Every message sent, as "<name>" or "<name> <payload>".
    template <class P>
    void Record(MessageName<P> message) {
        // A copy that the listener captures by value, since the parameter `message` is gone once
        // Record returns.
        std::string n(message.name);
        // A message without payload needs a listener without parameter. The test must be `if
        // constexpr`, as `const P&` does not compile for void.
        if constexpr (std::is_void_v<P>)
            Messenger::AddListener(message, [this, n] { sent.push_back(n); });
        else
            Messenger::AddListener(message,
                                   [this, n](const P& v) { sent.push_back(n + " " + Text(v)); });
    }
    static std::string Text(const std::string& v) {
        return v;
    }
    // "%g" drops trailing zeros, so 1 is written as "1" and 0.75 as "0.75", which is the form the
    // expected lines use.
    static std::string Text(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    // Fallback for payloads that convert to int. A string or float argument prefers the plain
    // overloads above; through this one a share of 0.75 would be cut to "0".
    template <class P>
    static std::string Text(const P& v) {
        return std::to_string(static_cast<int>(v));
    }
    // The count includes the fixture's own recording listener, so tests compare it with an earlier
    // count instead of with zero.
    static int Listeners(std::string_view name) {
        return static_cast<int>(engine::MessageBus::Current().ListenerCount(name));
    }
    void Localize() {
        ServiceLocator::Registry<ILocalizationService>(localization);
    }

    std::shared_ptr<SwitchingLocalization> localization = std::make_shared<SwitchingLocalization>();
    std::vector<std::string> sent;
};

// Sets one string field and hands the node back, so that a node can be made and filled inside an
// initialiser list. T is deduced from the node and must be the class that the field pointer names.
template <class T>
T* WithField(T* node, std::string T::*field, const std::string& value) {
    node->*field = value;
    return node;
}

TEST_F(MessageNodesTest, EachNodeSendsItsMessageAtEveryRun) {
    Localize();
    struct Case {
        Node* node;
        std::string expected;
    };
    using namespace BroadcastMessage;
    const Case cases[] = {
        {Make<DisableCounterText>("a"), "DisableCounterText"},
        {Make<ShowWrongIcon>("b"), "ShowWrongIcon"},
        {Make<StopCoolDown>("c"), "StopCoolDown"},
        {WithField(Make<SetAndShowQuoteText>("d"), &SetAndShowQuoteText::localizationId, "Q"),
         "SetQuoteTextThenShow en:Q"},
        {WithField(Make<SetLosingReason>("e"), &SetLosingReason::losingReasonId, "R"),
         "SetLosingReason en:R"},
        {WithField(Make<SetWinTextLocalization>("f"), &SetWinTextLocalization::textId, "W"),
         "SetWinText en:W"},
    };
    // Each node runs twice and must send the same line both times, so a node that sent only at its
    // first run would fail. `sent` is cleared per case to keep the cases apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        sent.clear();
        for (int i = 0; i < 2; ++i) {
            engine::Task<> run = c.node->Run(source.Token());
            EXPECT_TRUE(run.IsSucceeded());
        }
        EXPECT_EQ(sent, (std::vector<std::string>{c.expected, c.expected}));
    }
}

TEST_F(MessageNodesTest, TextNodesLocalizeInTheLanguageOfTheRun) {
    Localize();
    auto* quote = Make<BroadcastMessage::SetAndShowQuoteText>("quote");
    quote->localizationId = "Bus";
    auto* text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    auto* label = Make<SetTextLocalization>("label node");
    label->text = text;
    label->id = "Stop";
    // Init happens while the language is still English. A node that looked its text up here and
    // kept it would show "en:" after the switch below.
    quote->Init(source.Token()).GetResult();
    label->Init(source.Token()).GetResult();

    localization->language = engine::SystemLanguage::French;
    quote->Run(source.Token()).GetResult();
    label->Run(source.Token()).GetResult();
    EXPECT_EQ(sent, (std::vector<std::string>{"SetQuoteTextThenShow fr:Bus"}));
    EXPECT_EQ(text->text, "fr:Stop");
    // Not refreshed by a later change of language.
    localization->language = engine::SystemLanguage::English;
    Step();
    EXPECT_EQ(text->text, "fr:Stop");
}

TEST_F(MessageNodesTest, WithoutALocalizationServiceTheRunFailsAndNothingIsSent) {
    auto* win = Make<BroadcastMessage::SetWinTextLocalization>("win");
    auto* text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    text->text = "before";
    auto* label = Make<SetTextLocalization>("label node");
    label->text = text;
    // The service is looked up by the run, so the fault sits in the returned Task and GetResult
    // rethrows it. The lookup comes before the effect: no message goes out and the label keeps
    // "before".
    for (Node* node : std::initializer_list<Node*>{win, label}) {
        engine::Task<> run = node->Run(source.Token());
        ASSERT_TRUE(run.IsFaulted());
        EXPECT_THROW(run.GetResult(), ServiceNotFoundException);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(text->text, "before");
}

// Only Init is called, and only on the root. The message still arrives, so initialisation has to
// descend through the inactive Parallel to its child, and the child has to send from its Init and
// not from its Run.
TEST_F(MessageNodesTest, MaxItemsGoOutAtLoadFromABranchThatNeverRunsOrIsInactive) {
    auto* root = Make<Control::Sequence>("root");
    auto* never = Make<Control::Parallel>("never", root);
    never->gameObject()->SetActive(false);
    Make<SetMaxItemsProgression>("items", never)->maxItems = 4;
    root->Init(source.Token()).GetResult();
    EXPECT_EQ(sent, (std::vector<std::string>{"SetNumberProgression 4"}));
}

TEST_F(MessageNodesTest, TextAndSwitchNodesSetWhatTheyAreGiven) {
    auto* text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    auto* hint = Make<SetHintText>("hint");
    hint->text = text;
    // The markup must arrive unchanged: the content is neither localised nor stripped of its tags.
    hint->content = "<b>as is</b>";
    hint->Run(source.Token()).GetResult();
    EXPECT_EQ(text->text, "<b>as is</b>");
    auto* mesh = Make<SetTextMeshPro>("mesh");
    mesh->text = text;
    mesh->content = "again";
    mesh->Run(source.Token()).GetResult();
    EXPECT_EQ(text->text, "again");

    auto* enable = Make<SetEnableBehaviour>("enable");
    enable->behaviour = text;
    enable->value = false;
    enable->Run(source.Token()).GetResult();
    EXPECT_FALSE(text->enabled());
    // A reference left empty fails the run.
    EXPECT_TRUE(Make<SetHintText>("empty")->Run(source.Token()).IsFaulted());
}

TEST_F(MessageNodesTest, InteractionLogNamesTheLevelByItsNumber) {
    struct Case {
        int index;
        std::string content, expected;
    };
    // The name carries index + 1, padded with zeros to at least three digits: 0 gives 001, 4 gives
    // 005, and 999 gives 1000, which is wider than the padding and is not cut.
    for (const Case& c : {Case{0, "Tap", "LOG_LEVEL_001_Tap"}, Case{4, "X", "LOG_LEVEL_005_X"},
                          Case{999, "x", "LOG_LEVEL_1000_x"}}) {
        SCOPED_TRACE(c.expected);
        auto* log = Make<LogFirebaseLevelInteraction>("log " + c.expected);
        log->content = c.content;
        log->Init(source.Token()).GetResult();
        // Must follow Init, which registers the handler that stores the index. Sent earlier, it
        // would miss the node.
        Messenger::Broadcast(Message::GetCurrentLevelIndex, c.index);
        // Leaves only what the run itself logs for the comparison below.
        engine::Analytics::Current().ClearJournal();
        log->Run(source.Token()).GetResult();
        EXPECT_EQ(engine::Analytics::Current().Names(), (std::vector<std::string>{c.expected}));
        engine::Object::Destroy(log->gameObject());
        Step();
    }
}

TEST_F(MessageNodesTest, ADestroyedLogNodeIsNoLongerReachedByTheBus) {
    auto* old = Make<LogFirebaseLevelInteraction>("old level");
    old->Init(source.Token()).GetResult();
    Messenger::Broadcast(Message::GetCurrentLevelIndex, 3);
    // Taken while the old node still listens. Since the new node adds one handler, the count can
    // be equal at the end only if the old node's handler has gone.
    const int before = Listeners("GetCurrentLevelIndex");
    engine::Object::Destroy(old->gameObject());
    // Destroy takes effect during the frame, so the step has to come before the new node is
    // counted.
    Step();
    auto* now = Make<LogFirebaseLevelInteraction>("new level");
    now->Init(source.Token()).GetResult();
    Messenger::Broadcast(Message::GetCurrentLevelIndex, 7);
    EXPECT_EQ(now->currentLevelIndex, 7);
    EXPECT_EQ(Listeners("GetCurrentLevelIndex"), before);
}

// ---- the countdown ----

class CountdownTest : public MessageNodesTest {
protected:
    CountdownTest() {
        countdown = Make<WaitSecondsAndSetToText>("countdown");
        text = engine::GameObject::Create("sign")->AddComponent<engine::Text>();
        text->text = "untouched";
        countdown->text = text;
        countdown->onUpdateSecondPercentage.AddListener(
            [this](float share) { shares.push_back(share); });
    }
    // Can be called several times on one node: Init does its work only the first time, while
    // `seconds` is set anew before each Run.
    void Start(float seconds) {
        countdown->seconds = seconds;
        countdown->Init(source.Token()).GetResult();
        run = countdown->Run(source.Token());
    }
    // The texts shown after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back(text->text);
        }
        return out;
    }

    WaitSecondsAndSetToText* countdown = nullptr;
    engine::Text* text = nullptr;
    std::vector<float> shares;
    engine::Task<> run;
};

TEST_F(CountdownTest, ZeroSecondsIsDoneAtTheFirstPollWithoutTouchingTheText) {
    // Both values go through the same node, so the second pass also shows that a finished
    // countdown can run again. A negative duration counts as already over.
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        Start(seconds);
        EXPECT_FALSE(run.IsCompleted());  // the wait polls from the next frame on
        Step();
        EXPECT_TRUE(run.IsSucceeded());
        EXPECT_TRUE(countdown->IsCompleted());
        EXPECT_EQ(text->text, "untouched");
        EXPECT_TRUE(shares.empty());
    }
}

TEST_F(CountdownTest, AMissingTextFailsTheRunInsteadOfLeavingItWaiting) {
    // Must be cleared before Start, because the run fails inside Run itself, before any frame.
    countdown->text = nullptr;
    Start(1);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.GetResult(), engine::MissingReferenceException);
}

TEST_F(CountdownTest, OneSecondAtQuarterFramesShowsWholeSecondsHalvesToEven) {
    Start(1);
    // After each frame 0.75, 0.5, 0.25 and 0 seconds are left. Rounding gives "1" for 0.75 and "0"
    // for the others, as 0.5 lies halfway and goes to the even 0.
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_EQ(shares, (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_FALSE(run.IsCompleted());
    Step();  // the run's wait sees it at its next poll
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(CountdownTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float seconds;
        const char* first;
    };
    // One frame of 0.25 s after 2.75 s leaves 2.5, after 3.75 s 3.5.
    for (const Case& c : {Case{2.75f, "2"}, Case{3.75f, "4"}}) {
        Start(c.seconds);
        EXPECT_EQ(Shown(1).front(), c.first);
        // Ends the unfinished run before the next case starts one on the same node. The new source
        // is needed because a run given the cancelled token would end at its first poll.
        source.Cancel();
        Step();
        source = engine::CancellationTokenSource();
    }
}

TEST_F(CountdownTest, TimeScaleZeroFreezesTheCount) {
    Start(1);
    // One frame leaves 0.75 s, shown as "1". With the scale at zero, eight more frames would
    // otherwise have used that up twice over.
    Step();
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(Shown(8), std::vector<std::string>(8, "1"));
    EXPECT_FALSE(run.IsCompleted());
    engine::Time::SetTimeScale(1);
    // Three frames use up the remaining 0.75 s and a fourth lets the wait notice it, so five are
    // enough.
    Step(5);
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(CountdownTest, StopCoolDownFreezesARunningCountAndTheRunWaitsForItsToken) {
    // Before any run: harmless, and a later run counts down normally.
    countdown->Init(source.Token()).GetResult();
    Messenger::Broadcast(Message::StopCoolDown);
    Start(1);
    Step(2);
    Messenger::Broadcast(Message::StopCoolDown);
    // Two frames of a one second count leave 0.5 s, shown as "0". The text alone could not tell a
    // frozen count from a finished one, hence the checks of the field and of the run below.
    EXPECT_EQ(Shown(6), std::vector<std::string>(6, "0"));
    // Exact comparison works because 0.25 and its multiples have an exact float form.
    EXPECT_EQ(countdown->eslapedTime, 0.5f);
    EXPECT_FALSE(run.IsCompleted());
    source.Cancel();
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    // The cancelled run ends without a fault, but it does not count as completed.
    EXPECT_FALSE(countdown->IsCompletedRun());
}

TEST_F(CountdownTest, LevelWinSendsTheShareOfTimeLeft) {
    Start(2);
    // Drops whatever Init and Run may have sent, so that only the two wins are compared.
    sent.clear();
    Messenger::Broadcast(Message::LevelWin);  // nothing counted yet
    Step(2);
    Messenger::Broadcast(Message::LevelWin);
    // Two frames take 0.5 s off 2 s, and 1.5 / 2 gives 0.75. "LevelWin" precedes the share because
    // the fixture's listener was added before the node's handler, which sends the share from
    // within the broadcast.
    EXPECT_EQ(sent, (std::vector<std::string>{"LevelWin", "PercentageTimeRemain 1", "LevelWin",
                                              "PercentageTimeRemain 0.75"}));
}

// Here `seconds` is set but no run has begun, so the share is 0, unlike the 1 sent by a run that
// has not yet counted a frame.
TEST_F(CountdownTest, LevelWinBeforeAnyRunSendsZero) {
    countdown->seconds = 5;
    countdown->Init(source.Token()).GetResult();
    sent.clear();
    Messenger::Broadcast(Message::LevelWin);
    EXPECT_EQ(sent, (std::vector<std::string>{"LevelWin", "PercentageTimeRemain 0"}));
}

TEST_F(CountdownTest, HandlersGoAtDisableAndWithANodeThatWasNeverEnabled) {
    // The baseline holds the recorder's listener only, since the countdown has not been
    // initialised yet.
    const int stop = Listeners("StopCoolDown");
    countdown->Init(source.Token()).GetResult();
    EXPECT_EQ(Listeners("StopCoolDown"), stop + 1);
    countdown->gameObject()->SetActive(false);
    EXPECT_EQ(Listeners("StopCoolDown"), stop);

    // Inactive from load: no disable ever comes, yet its level's end takes the handlers along.
    auto* level = engine::GameObject::Create("level");
    level->SetActive(false);
    auto* sleeper = engine::GameObject::Create("sleeper", level->transform())
                        ->AddComponent<WaitSecondsAndSetToText>();
    sleeper->Init(source.Token()).GetResult();
    EXPECT_EQ(Listeners("StopCoolDown"), stop + 1);
    engine::Object::Destroy(level);
    Step();
    // With the node destroyed, a handler left on the bus would be called here for an object that
    // no longer exists.
    Messenger::Broadcast(Message::StopCoolDown);
    Messenger::Broadcast(Message::LevelWin);
    EXPECT_EQ(Listeners("StopCoolDown"), stop);
}

}  // namespace
}  // namespace test
