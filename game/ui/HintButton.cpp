/*
 * Turns a click into a Hint broadcast; an enable without a button leaves the flag unset, so a
 * later one tries again.
 */
#include "game/ui/HintButton.h"

#include "game/core/EditorReference.h"
#include "game/core/Message.h"

void HintButton::OnEnable() {
    if (subscribed_ || !CheckReference(*this, button.alive(), "button")) return;
    button->onClick.AddListener([] { Messenger::Broadcast(Message::Hint); }, this);
    subscribed_ = true;
}
