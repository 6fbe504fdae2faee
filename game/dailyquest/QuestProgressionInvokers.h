#pragma once
// The invokers other than the three-star streak, one per kind of game event.

#include <memory>

#include "engine/async/Task.h"
#include "engine/data/JsonMembers.h"
#include "game/core/CurrencyType.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IDependency.h"
#include "game/core/LevelRepository.h"
#include "game/dailyquest/QuestInvoker.h"

// Levels completed for the first time since the level table arrived.
class CompleteLevelsQuestProgressionInvoker : public QuestInvoker,
                                              public IDependency<LevelRepository> {
public:
    // Overwritten when the level table arrives.
    int lastNumberOfLevelsCompleted = 0;
    std::shared_ptr<LevelRepository> repository;

    void SetDependency(std::shared_ptr<LevelRepository> levelRepository) override;

    static void DescribeJson(engine::JsonMembers<CompleteLevelsQuestProgressionInvoker>& m) {
        m.Field("lastNumberOfLevelsCompleted",
                &CompleteLevelsQuestProgressionInvoker::lastNumberOfLevelsCompleted);
    }

private:
    void Listen() override;
};

// Each use of one currency's power, spent or paid for with an advert.
class ConsumeCurrencyQuestProgressionInvoker : public QuestInvoker,
                                               public IDependency<ICurrencyRepository> {
public:
    CurrencyType currencyType = CurrencyType::Hint;

    void SetDependency(std::shared_ptr<ICurrencyRepository> currencyRepository) override;

    static void DescribeJson(engine::JsonMembers<ConsumeCurrencyQuestProgressionInvoker>& m) {
        m.Field("currencyType", &ConsumeCurrencyQuestProgressionInvoker::currencyType);
    }

private:
    void Listen() override;
    std::shared_ptr<ICurrencyRepository> subscribed_;
};

// One per whole minute of unscaled time, until the quest is complete.
class PlayTimeQuestProgressionInvoker : public QuestInvoker {
public:
    static constexpr float SecondsPerCount = 60;

    static void DescribeJson(engine::JsonMembers<PlayTimeQuestProgressionInvoker>&) {}

private:
    void Listen() override;
    static engine::Task<> Count(PlayTimeQuestProgressionInvoker* self, std::weak_ptr<int> alive);
};

// The invokers that count one bus message each.
#define KW_MESSAGE_INVOKER(Class)                                \
    class Class : public QuestInvoker {                          \
    public:                                                      \
        static void DescribeJson(engine::JsonMembers<Class>&) {} \
                                                                 \
    private:                                                     \
        void Listen() override;                                  \
    };
// "QuestCompleted": another quest's last claim.
KW_MESSAGE_INVOKER(QuestCompleteInvoker)
// "Rate": the player accepted the rate prompt.
KW_MESSAGE_INVOKER(RateQuestProgressionInvoker)
// "ReplayCompletedLevel".
KW_MESSAGE_INVOKER(ReplayLevelQuestProgressionInvoker)
// "UnlockedAllLevelsByAds".
KW_MESSAGE_INVOKER(UnlockAllLevelsQuestProgressionInvoker)
// "UnlockLevelByAds".
KW_MESSAGE_INVOKER(UnlockLevelByAdsQuestProgressionInvoker)
// Every rewarded advert closed, earned or not.
KW_MESSAGE_INVOKER(WatchVideoInvoker)
#undef KW_MESSAGE_INVOKER
