/*
 * Holds the one settings asset in a static slot that Instance fills on first need and SetInstance
 * replaces or empties.
 */
#include "game/services/LocalizationSettings.h"

#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ProcessTables.h"

std::shared_ptr<LocalizationSettings>& LocalizationSettings::Slot() {
    static std::shared_ptr<LocalizationSettings> instance;
    return instance;
}

std::shared_ptr<LocalizationSettings> LocalizationSettings::Instance() {
    auto& instance = Slot();
    if (instance) return instance;
    try {
        // When Load throws, the slot stays null, so the next call tries to load again.
        instance = engine::Resources::Load<LocalizationSettings>(ResourceName);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Can not load the localization settings asset ") +
                                 ResourceName + ": " + e.what());
    }
    return instance;
}

void LocalizationSettings::SetInstance(std::shared_ptr<LocalizationSettings> settings) {
    Slot() = std::move(settings);
}

namespace {
// The registered callback empties the slot, after which the next Instance() reads the asset anew.
const bool kLocalizationSettingsTable =
    engine::RegisterProcessTable([] { LocalizationSettings::SetInstance(nullptr); });
}
