#pragma once
// A control holding a line of text typed by the player. Setting the text from code raises
// onValueChanged when it changes; the text component, when set, shows it. A click focuses it:
// the window then hands it the characters typed, Backspace and Enter (UISystem::TypeText and
// the like) until Enter ends the editing or another field takes the focus.

#include <string>

#include "engine/core/Ref.h"
#include "engine/events/WiredEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable {
public:
    std::string text;
    Ref<Text> textComponent;
    WiredEvent<std::string> onValueChanged;
    WiredEvent<std::string> onEndEdit;

    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // As a player would: the text becomes `value`, then editing ends.
    void Type(const std::string& value);

    bool isFocused() const { return focused_; }
    // Takes the keyboard: a field focused before ends its editing.
    void Focus();
    // The keys, while focused (else nothing): characters at the end, the last character off,
    // the end of editing (onEndEdit, the focus let go).
    void Append(const std::string& typed);
    void DeleteLastCharacter();
    void EndEdit();

    KW_REFLECT(InputField, Selectable, text, textComponent, onValueChanged, onEndEdit, SetText)

protected:
    void OnPressed(const PointerEventData&) override { Focus(); }

private:
    void Show();
    bool focused_ = false;
};

}  // namespace engine
