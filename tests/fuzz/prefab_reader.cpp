// The prefab and scene reader, and the data-asset reader, with every class of the game known:
// a file that cannot be read is an AssetError naming the file, never a crash or another error.
// References to other assets load from the game's assets/ folder.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/PrefabReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/boot/GameTypes.h"

namespace {

constexpr const char* kFile = "fuzz/Input.json";

void ExpectNamed(const engine::AssetError& e) {
    fuzz::Check(std::string(e.what()).rfind(kFile, 0) == 0, "an asset error names the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        fuzz::SilenceLog();
        RegisterGameTypes();
        return new engine::Engine();  // kept for the whole run, as the game keeps its engine
    }();
    (void)engine;
    // A fresh database for every input: nothing loaded by one input is seen by the next.
    engine::AssetDatabase assets(std::string(KNOTWISE_SOURCE_DIR) + "/assets");
    engine::Json doc;
    try {
        doc = engine::ParseJsonText(fuzz::Text(data, size), kFile);
    } catch (const engine::AssetError& e) {
        ExpectNamed(e);
        return 0;
    }
    try {
        engine::ReadContext ctx(kFile, &assets);
        auto roots = engine::PrefabReader::Read(doc, ctx, assets.types());
        for (const auto& root : roots) fuzz::Check(root != nullptr, "every root is an object");
    } catch (const engine::AssetError& e) {
        ExpectNamed(e);
    }
    try {
        engine::ReadContext ctx(kFile, &assets);
        auto asset = engine::PrefabReader::ReadDataAsset(doc, ctx, assets.types());
        fuzz::Check(asset != nullptr, "a data asset is made");
    } catch (const engine::AssetError& e) {
        ExpectNamed(e);
    }
    return 0;
}
