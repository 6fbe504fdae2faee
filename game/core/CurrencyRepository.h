#pragma once
// The currency table, saved as {"repository":{"Hint":3,"BoosterTimer":0}} under "CurrencyRepo".
// A new table is empty; the game manager puts Hint and BoosterTimer into it.

#include <string>

#include "engine/data/JsonMembers.h"
#include "engine/data/OrderedMap.h"
#include "game/core/ICurrencyRepository.h"

class CurrencyRepository : public ICurrencyRepository {
public:
    Event<CurrencyType>& OnCurrencyChanged() override { return onCurrencyChanged_; }
    Event<CurrencyType, int>& OnAddCurrencyAmount() override { return onAddCurrencyAmount_; }
    Event<CurrencyType, int>& OnSubtractCurrencyAmount() override {
        return onSubtractCurrencyAmount_;
    }

    void AddCurrency(CurrencyType currency, int amount) override;
    bool HasCurrency(CurrencyType currency) const override;
    int GetAmount(CurrencyType currency) const override;
    void SetAmount(CurrencyType currency, int amount) override;
    void AddAmount(CurrencyType currency, int amount) override;
    void SubtractAmount(CurrencyType currency, int amount) override;
    bool IsEnough(CurrencyType currency, int value) const override;

    // The saved form. Reading skips, with a warning, a currency name this game does not know.
    static void DescribeJson(engine::JsonMembers<CurrencyRepository>& m);

private:
    using Table = engine::OrderedMap<CurrencyType, int>;
    using SavedTable = engine::OrderedMap<std::string, int>;
    int& Amount(CurrencyType currency);
    SavedTable SavedRepository() const;
    void LoadRepository(SavedTable saved);

    Table repository;
    Event<CurrencyType> onCurrencyChanged_;
    Event<CurrencyType, int> onAddCurrencyAmount_;
    Event<CurrencyType, int> onSubtractCurrencyAmount_;
};
