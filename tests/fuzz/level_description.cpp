// The reader of level files: the input's first line is the level's id (the file is named
// "<id>.level.json"), the rest the file. A file that cannot be read is an AssetError naming the
// file, never a crash or another error; one that reads gives a play-order line the level table
// reads, headed by its id, and builds its level object. Sprites load from the game's assets/.

#include <string>

#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LayerSettings.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TextParse.h"
#include "engine/physics2d/LayerMask.h"
#include "game/boot/GameTypes.h"
#include "game/core/LevelRepository.h"
#include "game/levels/LevelDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = std::string(KNOTWISE_SOURCE_DIR) + "/assets";
    static engine::Engine* engine = [] {
        fuzz::SilenceLog();
        RegisterGameTypes();
        auto* made = new engine::Engine();  // kept for the whole run, as the game keeps its engine
        engine::AssetDatabase layers(root);
        for (const auto& [name, layer] :
             engine::ReadLayerSettings(layers, "settings/layers.json").physics)
            engine::LayerMask::SetLayerName(layer, name);
        return made;
    }();
    (void)engine;
    std::string_view input = fuzz::Text(data, size);
    size_t newline = input.find('\n');
    std::string id(input.substr(0, newline));
    std::erase(id, '\0');  // no file name holds one (and a message could not show it)
    std::string_view text = newline == std::string_view::npos ? "" : input.substr(newline + 1);
    const std::string path = "levels/" + id + LevelDescription::FileSuffix;
    auto named = [&](const engine::AssetError& e) {
        fuzz::Check(std::string(e.what()).rfind(path, 0) == 0, "an asset error names the file");
    };
    // A fresh database for every input: nothing loaded by one input is seen by the next.
    engine::AssetDatabase assets(root);
    engine::Json doc;
    try {
        doc = engine::ParseJsonText(text, path);
    } catch (const engine::AssetError& e) {
        named(e);
        return 0;
    }
    try {
        LevelDescription level = LevelDescription::Read(doc, path, path);
        fuzz::Check(level.id == LevelDescription::IdOfPath(path), "the id is the file's name");
        fuzz::Check(!engine::Trim(level.id).empty(), "the id is not blank");
        std::string line = level.OrderLine();
        fuzz::Check(!LevelRepository::WhyLineFails(0, line), "the level table reads the line");
        fuzz::Check(line.rfind(level.id + ",", 0) == 0, "the line is headed by the id");
    } catch (const engine::AssetError& e) {
        named(e);
    }
    try {
        engine::ReadContext ctx(path, &assets);
        auto prefab = LevelDescription::BuildPrefab(doc, ctx);
        fuzz::Check(prefab != nullptr, "a level object is made");
    } catch (const engine::AssetError& e) {
        named(e);
    }
    return 0;
}
