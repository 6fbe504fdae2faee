/*
 * Turns game events into calls of IncreaseProgression on the progression kept by QuestInvoker.
 * Most invokers subscribe to the message bus in Listen, which the first Init runs; the currency
 * one also subscribes when its table is handed over, and the play-time one runs a timed loop
 * instead. Guarded drops events that come before Init or after the invoker is gone.
 */
#include "game/dailyquest/QuestProgressionInvokers.h"

#include "engine/async/Waits.h"
#include "game/ads/ManagerAds.h"
#include "game/core/Message.h"

void CompleteLevelsQuestProgressionInvoker::SetDependency(
    std::shared_ptr<LevelRepository> levelRepository) {
    repository = std::move(levelRepository);
    // The count at hand-over is the baseline, so levels completed earlier earn nothing here.
    if (repository) lastNumberOfLevelsCompleted = repository->GetNumberCompletedLevels();
}

void CompleteLevelsQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::ClaimedStars, Guarded([this](int) {
                               if (!repository) return;
                               const int n = repository->GetNumberCompletedLevels();
                               // A count that went from 4 to 6 since the last message raises the
                               // progress twice; an unchanged count raises nothing.
                               for (int i = lastNumberOfLevelsCompleted; i < n; ++i)
                                   progression->IncreaseProgression();
                               lastNumberOfLevelsCompleted = n;
                           }));
}

void ConsumeCurrencyQuestProgressionInvoker::SetDependency(
    std::shared_ptr<ICurrencyRepository> currencyRepository) {
    // One table is heard once, however often it is handed over.
    if (!currencyRepository || currencyRepository == subscribed_) return;
    subscribed_ = std::move(currencyRepository);
    // This can run before Init. Guarded then ignores the spending, as there is no progression yet.
    subscribed_->OnSubtractCurrencyAmount().Add(Guarded([this](CurrencyType type, int amount) {
        if (type != currencyType) return;
        // Spending counts by amount, so 3 spent at once moves the progress by 3. An advert used in
        // place of spending counts as one.
        for (int i = 0; i < amount; ++i) progression->IncreaseProgression();
    }));
}

void ConsumeCurrencyQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::WatchAdsToUseCurrencyPower, Guarded([this](CurrencyType type) {
                               if (type == currencyType) progression->IncreaseProgression();
                           }));
}

void PlayTimeQuestProgressionInvoker::Listen() {
    // The loop runs detached and outlives this call, so it gets a token to tell whether the object
    // still exists.
    Count(this, Token()).Forget();
}

engine::Task<> PlayTimeQuestProgressionInvoker::Count(PlayTimeQuestProgressionInvoker* self,
                                                      std::weak_ptr<int> alive) {
    // The token is tested first because self may be read only while the object lives. The
    // progression is read afresh on each turn, so one given by a later Init is picked up by the
    // running loop.
    while (!alive.expired() && !self->progression->IsCompleted()) {
        // Real time: a popup that pauses the game does not stop the count.
        co_await engine::Delay(SecondsPerCount, {}, engine::DelayType::Unscaled);
        // The object may have gone during the wait.
        if (alive.expired()) co_return;
        self->progression->IncreaseProgression();
    }
}

// The message is sent from CheckComplete during a claim. A quest's own message adds nothing to
// itself, since it is already complete by then.
void QuestCompleteInvoker::Listen() {
    Messenger::AddListener(Message::QuestCompleted,
                           Guarded([this] { progression->IncreaseProgression(); }));
}

void RateQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::Rate, Guarded([this] { progression->IncreaseProgression(); }));
}

void ReplayLevelQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::ReplayCompletedLevel,
                           Guarded([this] { progression->IncreaseProgression(); }));
}

void UnlockAllLevelsQuestProgressionInvoker::Listen() {
    Messenger::AddListener(Message::UnlockedAllLevelsByAds,
                           Guarded([this] { progression->IncreaseProgression(); }));
}

void UnlockLevelByAdsQuestProgressionInvoker::Listen() {
    // Guarded passes on every argument of the message, so the handler has to accept the string it
    // does not use.
    Messenger::AddListener(Message::UnlockLevelByAds, Guarded([this](const std::string&) {
                               progression->IncreaseProgression();
                           }));
}

void WatchVideoInvoker::Listen() {
    // Without the advert manager (tests, a build without adverts) nothing is ever shown.
    if (auto ads = ManagerAds::ins())
        ads->OnShownRewarded.Add(Guarded([this] { progression->IncreaseProgression(); }));
}
