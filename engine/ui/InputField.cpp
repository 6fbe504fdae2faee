#include "engine/ui/InputField.h"

namespace engine {

void InputField::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    Show();
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    Show();
}

void InputField::Type(const std::string& value) {
    focused_ = true;
    SetText(value);
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::Show() {
    if (Text* t = textComponent.get_or_null()) t->text = text;
}

}  // namespace engine
