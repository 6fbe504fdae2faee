#pragma once
// Sets the localization service up in a scene that has no game manager.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "game/services/LanguageNames.h"

class AutoInitLocalization : public engine::Behaviour {
public:
    engine::SystemLanguage language = engine::SystemLanguage::English;

    // Creates and registers the service, then sets `language`.
    void Awake() override;
    // Sets `language` again through the registered service (for controls bound in the editor).
    void ChangeLanguage();

    KW_REFLECT(AutoInitLocalization, engine::Behaviour, language, ChangeLanguage)
};
