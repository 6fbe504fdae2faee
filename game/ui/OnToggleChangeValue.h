/*
 * Declares a component that turns a toggle's value into the active state of two objects, with a
 * stored listener id linking its enable and disable steps.
 */
#pragma once
// A toggle's look: the checkmark object while on, the background object while off.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

class OnToggleChangeValue : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> checkmark;

    void OnEnable() override;
    void OnDisable() override;
    // Checks each object separately, so a missing one doesn't keep the other from switching.
    void SetState(bool isOn);
    void OnValueChangeHandler(bool isOn) { SetState(isOn); }

    KW_REFLECT(OnToggleChangeValue, engine::Behaviour, toggle, background, checkmark, SetState,
               OnValueChangeHandler)

private:
    // 0 while nothing is registered, which OnDisable relies on to return early.
    engine::WiredEventBase::ListenerId listener_ = 0;
};
