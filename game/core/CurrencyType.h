#pragma once

#include "engine/data/EnumNames.h"

// The game's spendable items. Saved and sent by name.
enum class CurrencyType { Coin = 0, Hint = 1, BoosterTimer = 2 };
ENGINE_ENUM_NAMES(CurrencyType, Coin, Hint, BoosterTimer)
