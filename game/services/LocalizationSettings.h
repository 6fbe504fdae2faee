#pragma once
// The list of every key's asset. The game reads it from the resources by the name
// "LocalizationSettings" the first time a text is looked up.

#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/services/LocalizationAsset.h"

class LocalizationSettings : public engine::DataAsset {
public:
    static constexpr const char* ResourceName = "LocalizationSettings";

    std::vector<std::shared_ptr<LocalizationAsset>> localizationAssets;

    // Loaded on first need; throws std::runtime_error naming the asset when it cannot be loaded.
    static std::shared_ptr<LocalizationSettings> Instance();
    // Puts a settings asset in place (tests, tools); null makes the next Instance() load again.
    static void SetInstance(std::shared_ptr<LocalizationSettings> settings);

    KW_REFLECT(LocalizationSettings, engine::DataAsset, localizationAssets)

private:
    static std::shared_ptr<LocalizationSettings>& Slot();
};
