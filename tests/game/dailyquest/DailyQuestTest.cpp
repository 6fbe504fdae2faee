/*
 * Follows a daily quest container from its saved list to its quests and back. Init pairs
 * progressions with quests by index, each quest hands its progression to its invoker, and
 * GetProgressions returns what is then saved. Most tests use recording invokers, which show what
 * was handed on and how often, while the later ones use the three-star invoker and real asset
 * files. Game messages reach an invoker only between its Init and its destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/DailyQuestTypes.h"
#include "game/dailyquest/NullQuestProgression.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

namespace {

using Progressions = std::vector<std::shared_ptr<IQuestProgression>>;

// Stands for a progression read from a save. It has no conditions yet, which it can only get from
// the quest it is given to.
std::shared_ptr<QuestProgression> Progress(int step, int value, bool claimed) {
    auto p = std::make_shared<QuestProgression>();
    p->currentStep = step;
    p->currentValue = value;
    p->isClaimed = claimed;
    return p;
}

// An invoker that takes the level repository, to see what the container hands on.
class LevelsInvoker : public IQuestProgressionInvoker, public IDependency<LevelRepository> {
public:
    // Keeps every call rather than the last one, so that a quest initialised twice shows up as a
    // size of 2.
    void Init(std::shared_ptr<IQuestProgression> p) override { inits.push_back(p); }
    void SetDependency(std::shared_ptr<LevelRepository> r) override { repository = r; }
    Progressions inits;
    std::shared_ptr<LevelRepository> repository;
};

// Three quests, each with an invoker that records what it is given.
std::unique_ptr<DailyQuestContainer> MakeContainer() {
    auto container = std::make_unique<DailyQuestContainer>();
    for (int i = 0; i < 3; ++i) {
        auto quest = std::make_shared<Quest>();
        quest->name = "Q" + std::to_string(i);
        quest->invoker = std::make_shared<LevelsInvoker>();
        // Two steps, so that a saved step 1 is in range.
        for (int steps = 0; steps < 2; ++steps) {
            auto condition = std::make_shared<QuestCondition>();
            condition->numberOfRequirements = 20;
            quest->conditions.push_back(condition);
        }
        container->quests.push_back(quest);
    }
    return container;
}

// The cast is unchecked, so this may be used only on quests whose invoker is a LevelsInvoker, as
// MakeContainer builds them.
LevelsInvoker& InvokerOf(const DailyQuestContainer& container, int i) {
    return static_cast<LevelsInvoker&>(*container.quests[i]->invoker);
}

class DailyQuestTest : public ::testing::Test {
protected:
    DailyQuestTest() { RegisterDailyQuestTypes(engine::TypeRegistry::Instance()); }
    // The qualified name is needed because this member hides the free function.
    LevelsInvoker& InvokerOf(int i) { return ::InvokerOf(container, i); }

    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<DailyQuestContainer> owned = MakeContainer();
    // Must stay below owned: members are initialised in the order of declaration, and this
    // reference binds to what owned points to.
    DailyQuestContainer& container = *owned;
};

TEST_F(DailyQuestTest, InitPairsQuestsAndProgressionsAndStartsTheRestAfresh) {
    struct Case {
        int saved;
        int initialised;
    };
    // Nothing saved, fewer than the quests, just as many, and more. With 2 saved, quests 0 and 1
    // resume at 10 and 11 and quest 2 starts at 0. With 5 saved, the last two have no quest and
    // are dropped.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
        auto fresh = MakeContainer();
        Progressions list;
        // The values differ by index, so a progression given to the wrong quest would be noticed.
        for (int i = 0; i < c.saved; ++i) list.push_back(Progress(i, 10 + i, true));
        fresh->Init(list);
        Progressions got = fresh->GetProgressions();
        ASSERT_EQ(3u, got.size()) << c.saved;
        for (int i = 0; i < 3; ++i) {
            bool resumed = i < c.initialised;
            // Every quest is initialised once: one past the end of the list (nothing saved yet,
            // or a grown container) starts on its fresh progression, its steps in place.
            EXPECT_EQ(1u, ::InvokerOf(*fresh, i).inits.size()) << c.saved << i;
            // Compares pointers: the quest adopts the saved object itself. The condition also
            // keeps list[i] from being read past the end of a short list.
            EXPECT_EQ(resumed ? list[i] : fresh->quests[i]->progression, got[i]);
            EXPECT_EQ(resumed ? 10 + i : 0, got[i]->GetCurrentValue());
            // The saved progression was made without requirements, so the 20 shows that Init
            // passed the quest's conditions to it.
            EXPECT_EQ(20, got[i]->GetRequiredValue()) << c.saved << i;
        }
    }
}

TEST_F(DailyQuestTest, QuestInitKeepsItsOwnProgressionForTheNullOneAndMendsAMissingOne) {
    auto& quest = *container.quests[0];
    auto own = quest.progression;
    // The null progression is a real object that means no saved progress, so it must neither
    // replace the quest's own nor reach the invoker.
    quest.Init(NullQuestProgression::Instance());
    EXPECT_EQ(own, quest.progression);
    EXPECT_EQ(own, InvokerOf(0).inits.at(0));

    // A null saved element starts the quest afresh instead of leaving it without progress.
    auto& other = *container.quests[1];
    other.Init(nullptr);
    ASSERT_NE(nullptr, other.progression);
    EXPECT_EQ(0, other.progression->GetCurrentValue());
    EXPECT_EQ(other.progression, InvokerOf(1).inits.at(0));
}

TEST_F(DailyQuestTest, AQuestWithoutInvokerSaysSoAtDebugLevelInsteadOfFailing) {
    Quest quest;
    quest.name = "Lonely";
    auto saved = Progress(1, 1, false);
    quest.Init(saved);
    // The progression is taken over even though there is no invoker to pass it to.
    EXPECT_EQ(saved, quest.progression);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Quest Lonely has no invoker"), 1);
    // A quest may lack an invoker by design, so this must not show up among the warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(DailyQuestTest, AddAndRemoveKeepEachQuestOnceAndIndexOfFollows) {
    auto extra = std::make_shared<Quest>();
    container.AddQuest(extra);
    // Adding the same quest again is ignored, so the count is 4 and not 5.
    container.AddQuest(extra);
    EXPECT_EQ(4u, container.quests.size());
    EXPECT_EQ(3, container.IndexOf(extra));
    container.RemoveQuest(extra);
    // Removing a quest that is already gone changes nothing.
    container.RemoveQuest(extra);
    EXPECT_EQ(3u, container.quests.size());
    EXPECT_EQ(-1, container.IndexOf(extra));
    EXPECT_EQ(container.quests[2], container.GetQuestByIndex(2));
    // Three quests are left, so 3 is the first index past the end. The lookup by index throws,
    // whereas the search above reports absence as -1.
    EXPECT_THROW(container.GetQuestByIndex(3), std::out_of_range);
    EXPECT_THROW(container.GetQuestByIndex(-1), std::out_of_range);
}

TEST_F(DailyQuestTest, InjectHandsTheServiceToEveryQuestThatTakesIt) {
    auto levels = std::make_shared<LevelRepository>();
    container.quests.push_back(std::make_shared<Quest>());  // no invoker: skipped
    // The call goes through the interface for this one dependency type, the way a caller that
    // knows nothing of quests would make it.
    IInjector<LevelRepository>& injector = container;
    injector.Inject(levels);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels, InvokerOf(i).repository);
}

TEST_F(DailyQuestTest, ChoosingStartsEveryQuestAfreshAndFailsBeforeChangingAnything) {
    // Four out of three cannot be drawn. The count has to be refused before any quest is
    // initialised, or some would lose their progress to a choice that never happened.
    EXPECT_THROW(container.ChooseAndInitRandomQuests(4), std::invalid_argument);
    EXPECT_TRUE(container.GetChosenQuests().empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(InvokerOf(i).inits.empty());

    container.ChooseAndInitRandomQuests(2);
    ASSERT_EQ(2u, container.GetChosenQuests().size());
    EXPECT_NE(container.GetChosenQuests()[0], container.GetChosenQuests()[1]);
    // Two are chosen, but all three have been initialised, the one left out included.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1u, InvokerOf(i).inits.size());
}

// The list under "DailyQuestProgress" names each element's class, since it holds the interface.
TEST_F(DailyQuestTest, SavedProgressCarriesTheTypeAndReadsBack) {
    // Two progressions for three quests: the third quest's fresh one is saved along with them, as
    // the zeros in the last element show.
    container.Init({Progress(1, 2, false), Progress(0, 5, true)});
    auto store = engine::PreferenceStore::InMemory();
    PlayerPrefsSaver saver(store.get());
    saver.Save(PlayerPrefsKey::DailyQuestProgress, container.GetProgressions());
    const std::string tag = R"("$type":"Game.DailyQuest.QuestProgression, Game")";
    // The exact text is compared, so the order of the fields and the tag in front of them are part
    // of the save format. Reading the key as a string gives the stored JSON itself.
    EXPECT_EQ("[{" + tag + R"(,"currentStep":1,"currentValue":2,"isClaimed":false},{)" + tag +
                  R"(,"currentStep":0,"currentValue":5,"isClaimed":true},{)" + tag +
                  R"(,"currentStep":0,"currentValue":0,"isClaimed":false}])",
              saver.Load<std::string>(PlayerPrefsKey::DailyQuestProgress, ""));

    auto next = MakeContainer();
    // The elements are declared as the interface, so the tag is what tells the reader which class
    // to build.
    next->Init(saver.Load<Progressions>(PlayerPrefsKey::DailyQuestProgress, {}));
    Progressions back = next->GetProgressions();
    EXPECT_EQ(1, back[0]->GetCurrentStep());
    EXPECT_EQ(2, back[0]->GetCurrentValue());
    EXPECT_FALSE(back[0]->IsClaimed());
    EXPECT_TRUE(back[1]->IsClaimed());
    EXPECT_EQ(5, back[1]->GetCurrentValue());
}

TEST_F(DailyQuestTest, ThreeStarQuestGoesBackToTheStartOnEveryLoss) {
    WinWithThreeStarsQuestProgressionInvoker invoker;
    Messenger::Broadcast(Message::LevelLose);  // before Init: nothing listens
    // Step, value and claimed flag all differ from a fresh start, so each of the three resets can
    // be seen.
    auto progress = Progress(1, 2, true);
    invoker.Init(progress);
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(0, progress->GetCurrentStep());
    EXPECT_EQ(0, progress->GetCurrentValue());
    EXPECT_FALSE(progress->IsClaimed());
    // Setting the field directly gives the second loss something to clear, which shows that the
    // subscription outlasts the first message.
    progress->currentValue = 1;
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(0, progress->GetCurrentValue());
}

TEST_F(DailyQuestTest, AnInvokerGoneBeforeTheLossIsNotCalled) {
    // Outlives the invoker, so that the value can still be read after the message. A subscription
    // left behind would reset it to 0, through an object that no longer exists.
    auto progress = Progress(0, 2, false);
    {
        WinWithThreeStarsQuestProgressionInvoker invoker;
        invoker.Init(progress);
    }
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(2, progress->GetCurrentValue());
}

TEST_F(DailyQuestTest, QuestAssetsNameTheirInvokerAndProgression) {
    auto& assets = engine.Get<engine::AssetDatabase>();
    // The path is relative, so the test has to run from the directory that contains tests.
    assets.SetRoot("tests/game/dailyquest/data");
    auto loaded = assets.Load<DailyQuestContainer>("Container.json");
    ASSERT_EQ(2u, loaded->quests.size());
    auto threeStars = loaded->quests[0];
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<WinWithThreeStarsQuestProgressionInvoker>(
                           threeStars->invoker));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<QuestProgression>(threeStars->progression));
    // Left out of the file: a fresh progression, no invoker.
    EXPECT_NE(nullptr, loaded->quests[1]->progression);
    EXPECT_EQ(nullptr, loaded->quests[1]->invoker);

    loaded->Init({Progress(0, 2, false)});
    // The value of 2 falls to 0 only if the invoker built from the file was really connected by
    // Init.
    Messenger::Broadcast(Message::LevelLose);
    EXPECT_EQ(0, loaded->GetProgressions()[0]->GetCurrentValue());

    try {
        assets.Load<Quest>("UnknownInvoker.json");
        FAIL() << "an unknown invoker class was accepted";
    } catch (const std::exception& e) {
        // The message has to name both the file and the class, so that a misspelt invoker can be
        // found from the error alone.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("UnknownInvoker.json"));
        EXPECT_NE(std::string::npos, std::string(e.what()).find("NoSuchInvoker"));
    }
}

}  // namespace
