#pragma once

#include "engine/assets/Reflection.h"
#include "game/ui/UIPage.h"

// The layer on which received hints and time boosters fly to their counters. Shown once at
// start-up and left shown.
class UIPageCurrencyEffect : public UIPage {
public:
    KW_REFLECT(UIPageCurrencyEffect, UIPage)
};
