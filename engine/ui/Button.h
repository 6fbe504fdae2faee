#pragma once
// A control that raises onClick when pressed.

#include "engine/events/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    WiredEvent<> onClick;

    KW_REFLECT(Button, Selectable, onClick)

protected:
    void OnPressed(const PointerEventData&) override { onClick.Invoke(); }
};

}  // namespace engine
