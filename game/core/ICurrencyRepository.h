#pragma once
// The table of amounts per currency, as every page and quest sees it.

#include "game/core/CurrencyType.h"
#include "game/core/Event.h"

class ICurrencyRepository {
public:
    virtual ~ICurrencyRepository() = default;

    // An amount changed by adding or subtracting.
    virtual Event<CurrencyType>& OnCurrencyChanged() = 0;
    // An amount was added (the currency, the amount added).
    virtual Event<CurrencyType, int>& OnAddCurrencyAmount() = 0;
    // An amount was subtracted (the currency, the amount subtracted).
    virtual Event<CurrencyType, int>& OnSubtractCurrencyAmount() = 0;

    // Puts the currency into the table with that amount when it is not there yet; no notice.
    virtual void AddCurrency(CurrencyType currency, int amount) = 0;
    virtual bool HasCurrency(CurrencyType currency) const = 0;

    // These fail with std::out_of_range "Could not find currency of type {0}" for a currency
    // that is not in the table, which is then unchanged. Amounts are used as given: no floor at 0.
    virtual int GetAmount(CurrencyType currency) const = 0;
    // No notice.
    virtual void SetAmount(CurrencyType currency, int amount) = 0;
    // Then OnCurrencyChanged, then OnAddCurrencyAmount.
    virtual void AddAmount(CurrencyType currency, int amount) = 0;
    // Then OnCurrencyChanged, then OnSubtractCurrencyAmount.
    virtual void SubtractAmount(CurrencyType currency, int amount) = 0;
    virtual bool IsEnough(CurrencyType currency, int value) const = 0;
};
