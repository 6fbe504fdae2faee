#include "game/boot/GameBoot.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/physics2d/LayerMask.h"
#include "game/boot/GameTypes.h"
#include "game/levels/LevelLibrary.h"
#include "game/services/LocalizationSettings.h"

namespace {

// settings/layers.json: {"physics": {"Tap": 7, ...}, "sorting": ["Default", "Interactable"]}
void LoadLayers(engine::AssetDatabase& assets) {
    engine::Json doc = engine::ParseJsonFile(assets.FullPath("settings/layers.json"));
    engine::LayerMask::ResetLayerNames();
    for (auto it = doc.at("physics").begin(); it != doc.at("physics").end(); ++it)
        engine::LayerMask::SetLayerName(it.value().get<int>(), it.key());
    std::vector<engine::SortingLayer> sorting;
    int id = 0;
    for (const auto& name : doc.at("sorting")) sorting.push_back({id++, name.get<std::string>()});
    engine::SortingLayers::Set(std::move(sorting));
}

}  // namespace

std::string FindAssetRoot() {
    if (const char* env = std::getenv("KNOTWISE_ASSETS"); env && *env) return env;
    if (std::filesystem::exists("assets/catalog.json")) return "assets";
    return std::string(KNOTWISE_SOURCE_DIR) + "/assets";
}

void BootGame(const GameBootOptions& options) {
    RegisterGameTypes();
    auto& assets = engine::AssetDatabase::Current();
    assets.SetRoot(options.assetRoot);
    LoadLayers(assets);
    engine::AssetCatalog::Current().AddFromFile("catalog.json");
    LevelLibrary& levels = LevelLibrary::Current();
    levels.Load(assets);
    levels.AddToCatalog(engine::AssetCatalog::Current());
    // The settings of this data, with the levels' texts: a game started before over other data
    // leaves nothing behind.
    LocalizationSettings::SetInstance(nullptr);
    levels.AddTextsTo(*LocalizationSettings::Instance());
    if (!options.startLevel.empty()) levels.RequestStartLevel(options.startLevel);
    auto& scenes = engine::SceneManager::Current();
    engine::SceneAsset::Register(scenes, "LoadingScene", "scenes/LoadingScene.json");
    engine::SceneAsset::Register(scenes, "MainScene", "scenes/MainScene.json");
    scenes.LoadScene("LoadingScene");
}
