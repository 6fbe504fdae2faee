#pragma once
// An on/off control. A press flips it; every change of value raises onValueChanged with the new
// value, whether it came from a press or from code. Setting the value it already has raises
// nothing.

#include "engine/events/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    WiredEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    static const TypeInfo& KwStaticType();
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnPressed(const PointerEventData&) override { SetIsOn(!isOn_); }

private:
    bool isOn_ = true;
};

}  // namespace engine
