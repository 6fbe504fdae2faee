#pragma once
// What a quest step (or the all-quests bonus) pays, and what the pages show of it.

#include <memory>

#include "engine/graphics/Sprite.h"
#include "game/core/CurrencyType.h"

class IQuestReward {
public:
    virtual ~IQuestReward() = default;
    virtual void Claim() = 0;
    virtual std::shared_ptr<engine::Sprite> GetIcon() const = 0;
    virtual int GetAmount() const = 0;
    virtual CurrencyType GetCurrencyType() const = 0;
};
