/*
 * Presents the static localization table as a service object that keeps no language or text of its
 * own. Calls go straight to the table, and its notice comes back through the subscription as this
 * adapter's event, so listeners also hear a language set directly on the table.
 */
#include "game/services/LocalizationManagerAdapter.h"

#include "game/services/LanguageNames.h"
#include "game/services/LocalizationManager.h"

LocalizationManagerAdapter::LocalizationManagerAdapter() {
    subscription_ =
        LocalizationManager::OnLocalizationChanged().Add([this] { onLanguageChanged_.Invoke(); });
}

// The table outlives any adapter; a gone adapter must not hear its notices.
LocalizationManagerAdapter::~LocalizationManagerAdapter() {
    LocalizationManager::OnLocalizationChanged().Remove(subscription_);
}

void LocalizationManagerAdapter::ChangeLanguage(engine::SystemLanguage language) {
    // The table is set by name only, which keeps its stored name and enum value in step.
    LocalizationManager::SetLanguage(LanguageNames::NameOf(language));
}

void LocalizationManagerAdapter::ChangeLanguage(const std::string& language) {
    LocalizationManager::SetLanguage(language);
}

engine::SystemLanguage LocalizationManagerAdapter::GetCurrentLanguage() {
    return LocalizationManager::CurrentLanguage();
}

std::string LocalizationManagerAdapter::Localize(const std::string& key) {
    return LocalizationManager::Localize(key);
}
