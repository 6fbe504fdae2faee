#pragma once
// The game's way to its texts, kept in the ServiceLocator.

#include <string>

#include "engine/core/Application.h"
#include "game/core/Event.h"
#include "game/core/IService.h"

class ILocalizationService : public IService {
public:
    // Raised after every language set.
    virtual Event<>& OnLanguageChanged() = 0;
    virtual void ChangeLanguage(engine::SystemLanguage language) = 0;
    // By exact name; throws std::invalid_argument for a name that is no system language.
    virtual void ChangeLanguage(const std::string& language) = 0;
    virtual engine::SystemLanguage GetCurrentLanguage() = 0;
    // The key's text in the current language.
    virtual std::string Localize(const std::string& key) = 0;
};
