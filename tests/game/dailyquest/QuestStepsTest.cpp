/*
 * Traces a quest through its steps: events reach an invoker, the invoker increases the
 * progression, and a claim pays the step's reward and moves on with the surplus. Dependencies come
 * in through SetDependency and progress through Init, and the tests show that their order may vary
 * and that repeating them must not double anything. Rewards are checked on their own and through a
 * fixture currency table. The last tests cover play time, which depends on engine frames, and a
 * quest read from a file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/Message.h"
#include "game/dailyquest/DailyQuestTypes.h"
#include "game/dailyquest/NullQuestProgression.h"
#include "game/dailyquest/Quest.h"
#include "game/dailyquest/QuestProgression.h"
#include "game/dailyquest/QuestProgressionInvokers.h"
#include "game/dailyquest/QuestRewards.h"
#include "game/dailyquest/WinWithThreeStarsQuestProgressionInvoker.h"

namespace {

// Only these two currencies exist in the table. Coin is left out, and the reward test relies on
// that to make a payment fail.
std::shared_ptr<CurrencyRepository> Currencies() {
    auto currencies = std::make_shared<CurrencyRepository>();
    currencies->AddCurrency(CurrencyType::Hint, 0);
    currencies->AddCurrency(CurrencyType::BoosterTimer, 0);
    return currencies;
}

// A quest with one step per requirement; step i pays i + 1 hints.
std::shared_ptr<Quest> MakeQuest(std::vector<int> steps,
                                 std::shared_ptr<IQuestProgressionInvoker> invoker = nullptr) {
    auto quest = std::make_shared<Quest>();
    quest->name = "Steps";
    for (size_t i = 0; i < steps.size(); ++i) {
        auto condition = std::make_shared<QuestCondition>();
        condition->numberOfRequirements = steps[i];
        quest->conditions.push_back(condition);
        auto reward = std::make_shared<QuestRewardCurrency>();
        // The amounts differ per step, so the total tells which were paid: 1 after the first step,
        // 3 after both.
        reward->amount = static_cast<int>(i) + 1;
        quest->rewards.push_back(reward);
    }
    quest->invoker = std::move(invoker);
    return quest;
}

void Increase(Quest& quest, int times) {
    for (int i = 0; i < times; ++i) quest.progression->IncreaseProgression();
}

class QuestStepsTest : public ::testing::Test {
protected:
    QuestStepsTest() {
        RegisterDailyQuestTypes(engine::TypeRegistry::Instance());
        // Counts the broadcasts, which should come once per finished quest and not once per step.
        Messenger::AddListener(Message::QuestCompleted, [this] { ++completedMessages; });
    }
    int Hints() const { return currencies->GetAmount(CurrencyType::Hint); }

    engine::Engine engine;
    std::shared_ptr<CurrencyRepository> currencies = Currencies();
    int completedMessages = 0;
};

TEST_F(QuestStepsTest, ClaimsWalkTheStepsAndCarryTheSurplus) {
    auto quest = MakeQuest({3, 5});
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
    quest->Init(nullptr);
    int increases = 0, nextSteps = 0;
    quest->OnIncreasedProgress.Add([&] { ++increases; });
    quest->OnGoToNextStep.Add([&] { ++nextSteps; });
    // Taken after Init, which may put another progression in place of the quest's own.
    auto& p = *quest->progression;

    Increase(*quest, 2);
    EXPECT_FALSE(quest->TryClaimReward());  // in progress: nothing paid
    EXPECT_EQ(0, Hints());
    // The value is now 4 with 3 required. A step that is not the last may run over, and the claim
    // carries 4 - 3 = 1 into the next step.
    Increase(*quest, 2);
    ASSERT_TRUE(quest->TryClaimReward());
    EXPECT_EQ(1, Hints());
    EXPECT_EQ(1, p.GetCurrentStep());
    EXPECT_EQ(1, p.GetCurrentValue());
    EXPECT_FALSE(p.IsClaimed());
    EXPECT_EQ(1, nextSteps);
    EXPECT_EQ(0, completedMessages);  // a step that is not the last broadcasts nothing

    Increase(*quest, 4);
    EXPECT_TRUE(p.IsCompleted());
    // On the last step the value stops at the requirement: 1 + 4 = 5, and the three further calls
    // raise no event, so increases is 2 + 2 + 4 = 8.
    Increase(*quest, 3);  // ignored once complete, and silent
    EXPECT_EQ(5, p.GetCurrentValue());
    EXPECT_EQ(8, increases);
    ASSERT_TRUE(quest->TryClaimReward());
    EXPECT_EQ(3, Hints());
    EXPECT_EQ(1, completedMessages);
    EXPECT_TRUE(p.IsClaimed());
    // After the last claim the quest stays finished: it pays nothing more, counts nothing more and
    // sends no second message.
    EXPECT_FALSE(quest->TryClaimReward());
    Increase(*quest, 2);
    EXPECT_EQ(5, p.GetCurrentValue());
    EXPECT_EQ(3, Hints());
    EXPECT_EQ(1, completedMessages);
}

TEST_F(QuestStepsTest, ASurplusBeyondTheStepMakesTheNextOneClaimableAtOnce) {
    auto quest = MakeQuest({3, 5});
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
    quest->Init(nullptr);
    // All 8 count towards the first step. Its claim takes off 3 and leaves 5, which is just what
    // the second step asks for.
    Increase(*quest, 8);
    ASSERT_TRUE(quest->TryClaimReward());
    EXPECT_EQ(1, quest->progression->GetCurrentStep());
    EXPECT_EQ(5, quest->progression->GetCurrentValue());
    EXPECT_TRUE(quest->progression->IsCompletedCurrentStep());
    // No increase is needed in between. The two claims pay 1 + 2 hints.
    EXPECT_TRUE(quest->TryClaimReward());
    EXPECT_EQ(3, Hints());
}

TEST_F(QuestStepsTest, ASingleStepQuestStaysOnItsStepClaimed) {
    auto quest = MakeQuest({2});
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
    quest->Init(nullptr);
    Increase(*quest, 2);
    ASSERT_TRUE(quest->TryClaimReward());
    // There is no next step to move to, so the claimed flag alone marks the end and blocks a
    // second claim.
    EXPECT_EQ(0, quest->progression->GetCurrentStep());
    EXPECT_TRUE(quest->progression->IsClaimed());
    EXPECT_EQ(1, completedMessages);
    EXPECT_FALSE(quest->TryClaimReward());
    EXPECT_EQ(1, Hints());
}

// A restored list, then a fresh choice: the same quest is initialised twice in one run.
TEST_F(QuestStepsTest, ASecondInitAppendsAndSubscribesNothingTwice) {
    auto quest = MakeQuest({1, 1}, std::make_shared<WinWithThreeStarsQuestProgressionInvoker>());
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
    auto restored = std::make_shared<QuestProgression>();
    quest->Init(restored);
    // The null progression leaves restored in place, so this Init repeats the whole setup on the
    // same objects.
    quest->Init(NullQuestProgression::Instance());
    int increases = 0;
    quest->OnIncreasedProgress.Add([&] { ++increases; });
    Messenger::Broadcast(Message::ClaimedStars, 3);
    EXPECT_EQ(1, restored->GetCurrentValue());
    // A second subscription, by the invoker or by the quest, would make this 2.
    EXPECT_EQ(1, increases);
    // One condition per step. Appending them again would give 4 and make the quest look longer
    // than it is.
    EXPECT_EQ(2u, restored->conditions->size());
    ASSERT_TRUE(quest->TryClaimReward());
    Messenger::Broadcast(Message::ClaimedStars, 3);
    EXPECT_TRUE(quest->TryClaimReward());  // the last step's reward is there
    EXPECT_EQ(3, Hints());

    // A new progression moves the quest and its invoker over; the old one hears nothing more.
    auto fresh = std::make_shared<QuestProgression>();
    // This time the progression really changes, so the subscriptions have to move from restored to
    // fresh.
    quest->Init(fresh);
    Messenger::Broadcast(Message::ClaimedStars, 3);
    EXPECT_EQ(1, fresh->GetCurrentValue());
    EXPECT_EQ(2u, fresh->conditions->size());
    // One for each of the three broadcasts. Hearing fresh without a new handler shows that the
    // quest passes on the events of whichever progression it holds.
    EXPECT_EQ(3, increases);
    EXPECT_EQ(1, restored->GetCurrentValue());
}

TEST_F(QuestStepsTest, RestoredProgressIsHeldInRangeAndResetBuildsConditionsOnce) {
    struct Case {
        int step, value, wantStep, wantValue;
    };
    // With two steps the valid indexes are 0 and 1. A step of 5 is pulled back to 1, a step of -2
    // and a value of -4 are raised to 0, and values within range are kept.
    for (Case c : {Case{1, 2, 1, 2}, Case{5, 3, 1, 3}, Case{-2, -4, 0, 0}}) {
        auto quest = MakeQuest({3, 5});
        auto saved = std::make_shared<QuestProgression>();
        saved->currentStep = c.step;
        saved->currentValue = c.value;
        quest->Init(saved);
        EXPECT_EQ(c.wantStep, saved->currentStep) << c.step;
        EXPECT_EQ(c.wantValue, saved->currentValue) << c.value;
    }
    auto quest = MakeQuest({3, 5});
    quest->Init(nullptr);
    // The conditions are set up by Init, and neither the reset nor the second Init may add them
    // again.
    quest->ResetProgress();
    quest->Init(NullQuestProgression::Instance());
    auto& own = static_cast<QuestProgression&>(*quest->progression);
    EXPECT_EQ(2u, own.conditions->size());
}

TEST_F(QuestStepsTest, RewardsPayTheirCurrenciesAndFailClearly) {
    QuestRewardCurrency single;
    single.amount = 3;
    EXPECT_THROW(single.Claim(), std::logic_error);  // no table yet
    single.SetDependency(currencies);
    std::vector<std::pair<CurrencyType, int>> added;
    // Added before the claims, so the recorded list shows which currency was paid, how much and in
    // what order.
    currencies->OnAddCurrencyAmount().Add([&](CurrencyType t, int n) { added.push_back({t, n}); });
    single.Claim();
    single.Claim();  // the quest's flag, not the reward, stops a second claim
    EXPECT_EQ(6, Hints());

    QuestRewardCurrencyMultiple multiple;
    multiple.SetDependency(currencies);
    EXPECT_THROW(multiple.GetAmount(), std::out_of_range);
    multiple.Claim();  // empty: pays nothing
    multiple.rewards = {{CurrencyType::BoosterTimer, 1}, {CurrencyType::Hint, 2}};
    // With several entries, the single amount and type are those of the first one. That is why an
    // empty list throws above.
    EXPECT_EQ(1, multiple.GetAmount());
    EXPECT_EQ(CurrencyType::BoosterTimer, multiple.GetCurrencyType());
    // Drops the two payments of the single reward, so that only those of the multiple one are
    // compared.
    added.clear();
    multiple.Claim();
    EXPECT_EQ((std::vector<std::pair<CurrencyType, int>>{{CurrencyType::BoosterTimer, 1},
                                                         {CurrencyType::Hint, 2}}),
              added);

    // A currency the table lacks fails after the entries before it were paid.
    multiple.rewards = {{CurrencyType::Hint, 1}, {CurrencyType::Coin, 1}};
    EXPECT_THROW(multiple.Claim(), std::out_of_range);
    // 6 from the single reward, 2 from the full claim and 1 from the entry paid before the
    // failure. What was paid is not taken back.
    EXPECT_EQ(9, Hints());
}

// One row of the table below. The label appears in a failure message, as the line number is the
// same for every row.
struct InvokerCase {
    const char* what;
    // A factory and not an instance, because each row runs twice and needs an unused invoker each
    // time.
    std::function<std::shared_ptr<IQuestProgressionInvoker>()> make;
    std::function<void(ICurrencyRepository&, LevelRepository&)> act;
    // The rows that expect a reset start at 2, since from 0 a reset could not be told from no
    // reaction.
    int startValue;
    int wantValue;
};

std::shared_ptr<IQuestProgressionInvoker> Consume(CurrencyType type) {
    auto invoker = std::make_shared<ConsumeCurrencyQuestProgressionInvoker>();
    invoker->currencyType = type;
    return invoker;
}

// Gives each invoker class a plain function that can be put into the table without a lambda.
template <class T>
std::shared_ptr<IQuestProgressionInvoker> Make() {
    return std::make_shared<T>();
}

// Puts the level into its won state before the message is sent, so the invoker finds the stars
// already stored when it is called.
void CompleteFirstLevel(LevelRepository& levels) {
    levels.UnlockLevelPermanent("Level_041");
    levels.GetLevelById("Level_041").star = 2;
}

// Each invoker against the events it hears and the ones it must not.
TEST_F(QuestStepsTest, EachInvokerAdvancesOnItsOwnEvent) {
    using C = ICurrencyRepository;
    using L = LevelRepository;
    const std::vector<InvokerCase> cases = {
        {"first win of a level", Make<CompleteLevelsQuestProgressionInvoker>,
         [](C&, L& l) {
             CompleteFirstLevel(l);
             Messenger::Broadcast(Message::ClaimedStars, 2);
             Messenger::Broadcast(Message::ClaimedStars, 3);  // a repeat adds nothing
         },
         0, 1},
        {"two hints spent", [] { return Consume(CurrencyType::Hint); },
         [](C& c, L&) {
             // Setting the amount counts for nothing, the two hints spent count as 2, and the
             // other currency is ignored.
             c.SetAmount(CurrencyType::Hint, 5);
             c.SubtractAmount(CurrencyType::Hint, 2);
             c.SubtractAmount(CurrencyType::BoosterTimer, 1);
         },
         0, 2},
        {"hint by advert, booster advert ignored", [] { return Consume(CurrencyType::Hint); },
         [](C&, L&) {
             // Nothing is subtracted from the table here. The advert message alone counts as one
             // use, if its currency is the invoker's.
             Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::Hint);
             Messenger::Broadcast(Message::WatchAdsToUseCurrencyPower, CurrencyType::BoosterTimer);
         },
         0, 1},
        {"three-star win", Make<WinWithThreeStarsQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::ClaimedStars, 3); }, 1, 2},
        {"two-star win resets", Make<WinWithThreeStarsQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::ClaimedStars, 2); }, 2, 0},
        {"loss resets", Make<WinWithThreeStarsQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::LevelLose); }, 2, 0},
        {"another quest completed", Make<QuestCompleteInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::QuestCompleted); }, 0, 1},
        {"rated", Make<RateQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::Rate); }, 0, 1},
        {"replays", Make<ReplayLevelQuestProgressionInvoker>,
         [](C&, L&) {
             Messenger::Broadcast(Message::ReplayCompletedLevel);
             Messenger::Broadcast(Message::ReplayCompletedLevel);
         },
         0, 2},
        {"all levels by adverts", Make<UnlockAllLevelsQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::UnlockedAllLevelsByAds); }, 0, 1},
        {"one level by advert", Make<UnlockLevelByAdsQuestProgressionInvoker>,
         [](C&, L&) { Messenger::Broadcast(Message::UnlockLevelByAds, "Level_041"); }, 0, 1},
    };
    // Runs every row with the dependencies given before Init and again after it, because an
    // invoker has to work either way.
    for (bool injectFirst : {true, false}) {
        for (const InvokerCase& c : cases) {
            auto currencies = Currencies();
            auto levels = std::make_shared<LevelRepository>();
            levels->AddLevel("Level_041", LevelRuntime{"Level_041", 60, 0, false, false});
            // The requirement of 10 is above every expected value, so completion cannot hide an
            // increase too many.
            auto quest = MakeQuest({10}, c.make());
            auto inject = [&] {
                quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
                quest->SetDependency(levels);
            };
            if (injectFirst) inject();
            auto progress = std::make_shared<QuestProgression>();
            // Set before Init, as a restored progression would have it.
            progress->currentValue = c.startValue;
            quest->Init(progress);
            if (!injectFirst) inject();
            c.act(*currencies, *levels);
            EXPECT_EQ(c.wantValue, progress->GetCurrentValue()) << c.what << " " << injectFirst;
        }
    }
}

// Currency events reach the invoker from injection on; before Init they must change nothing and
// fail nothing, or a spent hint would throw out of the spending.
TEST_F(QuestStepsTest, CurrencyEventsBeforeInitAreIgnored) {
    auto quest = MakeQuest({5}, Consume(CurrencyType::Hint));
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));
    // The same table is given twice. A second subscription would make the last check read 2.
    quest->SetDependency(std::shared_ptr<ICurrencyRepository>(currencies));  // heard once
    currencies->SetAmount(CurrencyType::Hint, 3);
    // The invoker is listening already but has no progression to increase yet.
    EXPECT_NO_THROW(currencies->SubtractAmount(CurrencyType::Hint, 1));
    quest->Init(nullptr);
    // The hint spent before Init is not made up for afterwards.
    EXPECT_EQ(0, quest->progression->GetCurrentValue());
    currencies->SubtractAmount(CurrencyType::Hint, 1);
    EXPECT_EQ(1, quest->progression->GetCurrentValue());
}

TEST_F(QuestStepsTest, PlayTimeCountsUnscaledMinutesAndStopsWhenComplete) {
    auto quest = MakeQuest({5}, Make<PlayTimeQuestProgressionInvoker>());
    quest->Init(nullptr);
    // With scaled time stopped, only unscaled time can move the counter.
    engine::Time::SetTimeScale(0);
    // 299 * 4 frames of 0.25 seconds make 299 seconds, one short of the fifth minute.
    engine.StepFrames(299 * 4, 0.25f);
    EXPECT_EQ(4, quest->progression->GetCurrentValue());
    // Two more seconds, 301 in all, pass the fifth minute and meet the requirement.
    engine.StepFrames(8, 0.25f);
    EXPECT_TRUE(quest->progression->IsCompleted());
    quest->progression->Reset();  // a loop that ended is not started again
    // 244 frames are 61 seconds, enough for a loop that was still running to count another minute.
    engine.StepFrames(60 * 4 + 4, 0.25f);
    EXPECT_EQ(0, quest->progression->GetCurrentValue());
}

TEST_F(QuestStepsTest, AQuestFileNamesItsConditionsAndRewards) {
    auto& assets = engine.Get<engine::AssetDatabase>();
    assets.SetRoot("tests/game/dailyquest/data");
    auto quest = assets.Load<Quest>("Steps.json");
    EXPECT_EQ("Quest_Hints", quest->descriptionId);
    ASSERT_EQ(2u, quest->conditions.size());
    ASSERT_EQ(2u, quest->rewards.size());
    auto multiple = std::dynamic_pointer_cast<QuestRewardCurrencyMultiple>(quest->rewards[1]);
    ASSERT_NE(nullptr, multiple);
    // The type comes from the first entry of the list, so this also checks that the file's order
    // is kept.
    EXPECT_EQ(CurrencyType::BoosterTimer, multiple->GetCurrencyType());
    auto consume =
        std::dynamic_pointer_cast<ConsumeCurrencyQuestProgressionInvoker>(quest->invoker);
    ASSERT_NE(nullptr, consume);
    EXPECT_EQ(CurrencyType::Hint, consume->currencyType);
    quest->Init(nullptr);
    // Init hands the conditions over, so the requirement of the first step can be read only from
    // here on.
    EXPECT_EQ(2, quest->progression->GetRequiredValue());
}

}  // namespace
