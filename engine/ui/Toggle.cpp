/*
 * Holds the on/off value, raises the event when it changes and describes the control to
 * reflection.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Stored before the event, so a listener that reads isOn() or sets the same value again sees
    // the new one.
    isOn_ = value;
    onValueChanged.Invoke(value);
}

const TypeInfo& Toggle::KwStaticType() {
    // Written out: the value sits behind SetIsOn, which raises the event.
    static const TypeInfo* const info = detail::MakeTypeInfo<Toggle, Selectable>(
        "Toggle", TypeKind::Object, [](TypeBuilder<Toggle>& b) {
            b.Field<&Toggle::isOn_>("isOn");
            b.Field<&Toggle::onValueChanged>("onValueChanged");
            b.Method<&Toggle::SetIsOn>("SetIsOn");
        });
    return *info;
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    KwStaticType().RemapOwnFields(static_cast<Object*>(this), map);
}

}  // namespace engine
