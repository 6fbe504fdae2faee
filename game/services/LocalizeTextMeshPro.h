#pragma once
// Keeps one text element showing one key in the current language.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/ILocalizationService.h"

class LocalizeTextMeshPro : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    std::string id;

    // Shows the key's text and follows language changes while enabled. Needs the localization
    // service to be registered.
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(LocalizeTextMeshPro, engine::Behaviour, text, id)

private:
    void Refresh();
    engine::Fresh<std::shared_ptr<ILocalizationService>> service_;
    engine::Fresh<int> subscription_;
};
