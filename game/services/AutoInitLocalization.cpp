/*
 * Registers a new localization service when the scene object awakes, then sets the chosen language
 * through the locator, so the registration has to come first.
 */
#include "game/services/AutoInitLocalization.h"

#include <memory>

#include "game/core/ServiceLocator.h"
#include "game/services/ILocalizationService.h"
#include "game/services/LocalizationManagerAdapter.h"

void AutoInitLocalization::Awake() {
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    ChangeLanguage();
}

void AutoInitLocalization::ChangeLanguage() {
    ServiceLocator::Get<ILocalizationService>()->ChangeLanguage(language);
}
