#pragma once

#include <memory>
#include <vector>

#include "engine/data/JsonMembers.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/IDependency.h"
#include "game/dailyquest/IQuestReward.h"

// One currency, one amount.
class QuestRewardCurrency : public IQuestReward, public IDependency<ICurrencyRepository> {
public:
    CurrencyType currencyType = CurrencyType::Hint;
    int amount = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void SetDependency(std::shared_ptr<ICurrencyRepository> repository) override {
        currencyRepository = std::move(repository);
    }
    // Fails (std::logic_error) before the repository has come.
    void Claim() override;
    std::shared_ptr<engine::Sprite> GetIcon() const override { return icon; }
    int GetAmount() const override { return amount; }
    CurrencyType GetCurrencyType() const override { return currencyType; }

    bool operator==(const QuestRewardCurrency&) const = default;

    static void DescribeJson(engine::JsonMembers<QuestRewardCurrency>& m) {
        m.Field("currencyType", &QuestRewardCurrency::currencyType)
            .Field("amount", &QuestRewardCurrency::amount);
    }
};

// Several currencies paid at once, shown by the first.
class QuestRewardCurrencyMultiple : public IQuestReward, public IDependency<ICurrencyRepository> {
public:
    struct Reward {
        CurrencyType currencyType = CurrencyType::Hint;
        int amount = 0;

        static void DescribeJson(engine::JsonMembers<Reward>& m) {
            m.Field("currencyType", &Reward::currencyType).Field("amount", &Reward::amount);
        }
    };

    std::shared_ptr<engine::Sprite> icon;
    std::vector<Reward> rewards;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void SetDependency(std::shared_ptr<ICurrencyRepository> repository) override {
        currencyRepository = std::move(repository);
    }
    // Pays every entry in order; an entry in a currency the table lacks fails after the ones
    // before it were paid.
    void Claim() override;
    std::shared_ptr<engine::Sprite> GetIcon() const override { return icon; }
    // These two fail (std::out_of_range) on an empty list.
    int GetAmount() const override { return First().amount; }
    CurrencyType GetCurrencyType() const override { return First().currencyType; }

    static void DescribeJson(engine::JsonMembers<QuestRewardCurrencyMultiple>& m) {
        m.Field("rewards", &QuestRewardCurrencyMultiple::rewards);
    }

private:
    const Reward& First() const;
};
