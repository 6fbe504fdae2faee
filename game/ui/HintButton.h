#pragma once
// A button that broadcasts "Hint".

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class HintButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    // Subscribes the click once, however often the object is enabled.
    void OnEnable() override;

    KW_REFLECT(HintButton, engine::Behaviour, button)

private:
    engine::Fresh<bool> subscribed_;
};
