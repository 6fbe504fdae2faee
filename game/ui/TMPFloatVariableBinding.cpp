/*
 * Keeps a text in step with a float variable. OnEnable subscribes and shows the present value,
 * each change passes through Show to SetText, and OnDisable unsubscribes.
 */
#include "game/ui/TMPFloatVariableBinding.h"

#include "engine/data/Format.h"
#include "game/core/EditorReference.h"

void TMPFloatVariableBinding::OnEnable() {
    if (!CheckReference(*this, floatVariable != nullptr, "floatVariable")) return;
    // Remembered apart from the public field, so OnDisable unsubscribes from this same variable
    // even if floatVariable has been reassigned.
    subscribed_ = floatVariable;
    subscription_ = subscribed_->OnChange().Add([this](float value) { Show(value); }, this);
    Show(floatVariable->value);
}

void TMPFloatVariableBinding::OnDisable() {
    if (!subscribed_) return;
    subscribed_->OnChange().Remove(subscription_);
    subscribed_.reset();
}

void TMPFloatVariableBinding::SetText(const std::string& value) {
    if (CheckReference(*this, text.alive(), "text")) text->SetText(value);
}

void TMPFloatVariableBinding::Show(float value) {
    SetText(engine::Format("{0}{1}{2}", prefix, value, suffix));
}
