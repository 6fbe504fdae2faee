/*
 * Keeps the text, the component showing it and the focus in step. Edits go through SetText, which
 * shows the text before raising its event; typed keys count only between Focus and EndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UISystem.h"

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
    // EndEdit does nothing on an unfocused field, so focus comes first.
    Focus();
    SetText(value);
    EndEdit();
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    if (auto* ui = Engine::Current().Find<UISystem>()) ui->FieldFocused(*this);
}

void InputField::Append(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    SetText(text + typed);
}

void InputField::DeleteLastCharacter() {
    if (!focused_ || text.empty()) return;
    // A whole character, not the last byte of one.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // In UTF-8 é is C3 A9: the walk skips continuation byte A9 and cuts at C3.
    SetText(text.substr(0, end));
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested EndEdit returns at once.
    focused_ = false;
    if (auto* ui = Engine::Current().Find<UISystem>()) ui->FieldUnfocused(*this);
    onEndEdit.Invoke(text);
}

void InputField::Show() {
    if (Text* t = textComponent.get_or_null()) t->text = text;
}

}  // namespace engine
