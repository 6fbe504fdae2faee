/*
 * Declares a binding from a float variable to a text: public fields for the source, the target and
 * the wording around the number, and private state for the live subscription.
 */
#pragma once
// Shows a float variable as prefix, value and suffix, following its changes while enabled.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/FloatVariable.h"

class TMPFloatVariableBinding : public engine::Behaviour {
public:
    std::shared_ptr<FloatVariable> floatVariable;
    engine::Ref<engine::Text> text;
    std::string prefix;
    std::string suffix;

    void OnEnable() override;
    void OnDisable() override;
    // Replaces the whole text without adding prefix or suffix; the next change of the variable
    // overwrites it while the binding is enabled.
    void SetText(const std::string& value);

    KW_REFLECT(TMPFloatVariableBinding, engine::Behaviour, floatVariable, text, prefix, suffix,
               SetText)

private:
    void Show(float value);
    // Set from a successful OnEnable until OnDisable. Shared ownership keeps the variable alive
    // until the listener is removed.
    engine::Fresh<std::shared_ptr<FloatVariable>> subscribed_;
    // Has meaning only while subscribed_ is set.
    engine::Fresh<int> subscription_;
};
