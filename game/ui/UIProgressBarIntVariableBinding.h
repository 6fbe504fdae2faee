#pragma once
// Drives a progress bar from an int variable: the maximum is set when enabled, the count follows
// the variable's changes (the value it holds at enable is not shown).

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/core/IntVariable.h"
#include "game/ui/UIProgressBar.h"

class UIProgressBarIntVariableBinding : public engine::Behaviour {
public:
    std::shared_ptr<IntVariable> intVariable;
    engine::Ref<UIProgressBar> progressBar;
    int maxValue = 0;

    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(UIProgressBarIntVariableBinding, engine::Behaviour, intVariable, progressBar,
               maxValue)

private:
    engine::Fresh<std::shared_ptr<IntVariable>> subscribed_;
    engine::Fresh<int> subscription_;
};
