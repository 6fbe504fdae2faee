/*
 * Feeds the changes of an int variable into a progress bar while enabled. OnEnable sets the bar's
 * maximum and subscribes; OnDisable removes the listener from the variable it was added to.
 */
#include "game/ui/UIProgressBarIntVariableBinding.h"

#include "game/core/EditorReference.h"

void UIProgressBarIntVariableBinding::OnEnable() {
    if (!CheckReference(*this, intVariable != nullptr, "intVariable") ||
        !CheckReference(*this, progressBar.alive(), "progressBar"))
        return;
    // This also zeroes the count and empties the bar, on every enable.
    progressBar->SetMaxValue(maxValue);
    subscribed_ = intVariable;
    subscription_ = subscribed_->OnChange().Add(
        [this](int value) {
            // Looked up at each change, since the bar may be gone while the subscription lasts.
            if (UIProgressBar* bar = progressBar.get_or_null()) bar->SetValue(value);
        },
        this);
}

void UIProgressBarIntVariableBinding::OnDisable() {
    if (!subscribed_) return;
    subscribed_->OnChange().Remove(subscription_);
    subscribed_.reset();
}
