/*
 * Registers the localization adapter, then applies the component's language through it.
 * ChangeLanguage fetches the service back from the locator, so the registration has to come first.
 */
#include "game/core/AutoInitLocalization.h"

#include <memory>

#include "game/core/ILocalizationService.h"
#include "game/core/LocalizationManagerAdapter.h"
#include "game/core/ServiceLocator.h"

void AutoInitLocalization::Awake() {
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    ChangeLanguage();
}

void AutoInitLocalization::ChangeLanguage() {
    ServiceLocator::Get<ILocalizationService>()->ChangeLanguage(language);
}
