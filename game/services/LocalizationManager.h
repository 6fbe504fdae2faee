#pragma once
// The localization table: every key's texts, the language in which they are read, and the notice
// raised on every language set. Process-wide, like the settings asset behind it.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Application.h"
#include "game/core/Event.h"
#include "game/services/LocalizationAsset.h"

class LocalizationSettings;

class LocalizationManager {
public:
    // Raised on every language set, also when the language does not change.
    static Event<>& OnLocalizationChanged();

    // The name last set ("English" at first).
    static const std::string& Language();
    // Sets the language by its exact (case-sensitive) name, then raises OnLocalizationChanged.
    // A name that is no system language throws std::invalid_argument and changes nothing.
    static void SetLanguage(const std::string& name);
    // The language in which texts are read (English at first).
    static engine::SystemLanguage CurrentLanguage();

    // The key's text in the current language; an empty text for a key no asset bears or an
    // asset without an entry in that language.
    static std::string Localize(const std::string& localizationKey);
    // The first asset of the settings named like the key, remembered once found (while the
    // settings stay the same); null when none.
    static std::shared_ptr<LocalizationAsset> LoadAssets(const std::string& id);

    // Back to the state of a fresh start: English, nothing cached, no listeners (tests).
    static void Reset();

private:
    struct State {
        Event<> onLocalizationChanged;
        std::string language = "English";
        engine::SystemLanguage currentLanguage = engine::SystemLanguage::English;
        std::unordered_map<std::string, std::shared_ptr<LocalizationAsset>> cached;
        std::shared_ptr<LocalizationSettings> cachedFrom;
    };
    static State& Table();
};
