#pragma once
// One gift of a day cell: a currency and its amount, with the text that shows the amount.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/data/Format.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyType.h"

struct CurrencyGift {
    static constexpr const char* AmountFormat = "x {0}";

    CurrencyType type = CurrencyType::Hint;
    int amount = 0;
    engine::Ref<engine::Text> text;

    void UpdateAmountText() const {
        if (auto* t = text.get_or_null()) t->SetText(engine::Format(AmountFormat, amount));
    }

    KW_STRUCT(CurrencyGift, type, amount, text)
};
