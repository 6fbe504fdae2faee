/*
 * Pays rewards by adding amounts to the currency table, which SetDependency must have supplied
 * before a claim. It also attaches pictures to the reward kinds that hold one.
 */
#include "game/dailyquest/QuestRewards.h"

#include <stdexcept>

#include "game/dailyquest/QuestFieldCodecs.h"

namespace {
ICurrencyRepository& RepositoryOf(const std::shared_ptr<ICurrencyRepository>& repository) {
    if (!repository) throw std::logic_error("Quest reward claimed before it had a currency table");
    return *repository;
}
}  // namespace

void QuestRewardCurrency::Claim() {
    RepositoryOf(currencyRepository).AddAmount(currencyType, amount);
}

void QuestRewardCurrencyMultiple::Claim() {
    // Fetched before the loop, so a missing table fails before anything is paid, even with an
    // empty list.
    auto& repository = RepositoryOf(currencyRepository);
    for (const Reward& entry : rewards) repository.AddAmount(entry.currencyType, entry.amount);
}

const QuestRewardCurrencyMultiple::Reward& QuestRewardCurrencyMultiple::First() const {
    if (rewards.empty()) throw std::out_of_range("Multiple quest reward has no entries");
    return rewards.front();
}

// The asset reader loads the picture apart from the other members and calls this once the object
// exists; false makes it report a failure.
bool SetQuestRewardIcon(IQuestReward& reward, std::shared_ptr<engine::Sprite> icon) {
    if (auto* one = dynamic_cast<QuestRewardCurrency*>(&reward)) {
        one->icon = std::move(icon);
        return true;
    }
    if (auto* several = dynamic_cast<QuestRewardCurrencyMultiple*>(&reward)) {
        several->icon = std::move(icon);
        return true;
    }
    return false;
}
