#pragma once
// A control holding a line of text typed by the player. Setting the text from code raises
// onValueChanged when it changes; the text component, when set, shows it.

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

    KW_REFLECT(InputField, Selectable, text, textComponent, onValueChanged, onEndEdit, SetText)

protected:
    void OnPressed(const PointerEventData&) override { focused_ = true; }

private:
    void Show();
    bool focused_ = false;
};

}  // namespace engine
