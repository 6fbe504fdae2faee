/*
 * Keeps one process-wide table of the current language, its listeners and the key assets found so
 * far. A lookup goes from Localize through LoadAssets to the settings asset, and the asset found
 * gives its text in the current language. Setting a language leaves the cache alone, because a
 * cached asset holds its texts for all its languages.
 */
#include "game/services/LocalizationManager.h"

#include <stdexcept>

#include "engine/core/ProcessTables.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizationSettings.h"

LocalizationManager::State& LocalizationManager::Table() {
    static State state;
    return state;
}

Event<>& LocalizationManager::OnLocalizationChanged() {
    return Table().onLocalizationChanged;
}

const std::string& LocalizationManager::Language() {
    return Table().language;
}

engine::SystemLanguage LocalizationManager::CurrentLanguage() {
    return Table().currentLanguage;
}

void LocalizationManager::SetLanguage(const std::string& name) {
    // Checked before anything is stored, so a bad name leaves the table as it was.
    auto language = LanguageNames::Parse(name);
    if (!language) throw std::invalid_argument("Unknown language name: \"" + name + "\"");
    State& state = Table();
    state.language = name;
    state.currentLanguage = *language;
    // Raised last, so a listener that calls Localize already reads the new language.
    state.onLocalizationChanged.Invoke();
}

std::string LocalizationManager::Localize(const std::string& localizationKey) {
    auto asset = LoadAssets(localizationKey);
    return asset ? asset->GetString(CurrentLanguage()) : std::string();
}

std::shared_ptr<LocalizationAsset> LocalizationManager::LoadAssets(const std::string& id) {
    State& state = Table();
    auto settings = LocalizationSettings::Instance();
    // A game started again over other data has other settings: what was found before is not
    // theirs.
    if (settings != state.cachedFrom) {
        state.cached.clear();
        // Holding the old settings also keeps their address from being reused, so the comparison
        // above cannot take new settings for the old.
        state.cachedFrom = settings;
    }
    if (auto it = state.cached.find(id); it != state.cached.end()) return it->second;
    for (const auto& asset : settings->localizationAssets) {
        if (asset && asset->name == id) {
            state.cached.emplace(id, asset);
            return asset;
        }
    }
    // A miss is not remembered: an unknown key walks the whole list on each call.
    return nullptr;
}

void LocalizationManager::Reset() {
    Table() = State();
}

namespace {
const bool kLocalizationTable = engine::RegisterProcessTable([] { LocalizationManager::Reset(); });
}
