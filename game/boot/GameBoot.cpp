#include "game/boot/GameBoot.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LayerSettings.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/platform/SimRemoteConfig.h"
#include "engine/platform/SimulationCore.h"
#include "game/boot/GameTypes.h"
#include "game/levels/LevelLibrary.h"
#include "game/services/LocalizationSettings.h"

namespace {

// A member of a settings object; a missing one fails naming the file and the path.
const engine::Json& Member(const engine::Json& object, const char* key, engine::ReadContext& ctx) {
    engine::fieldio::ExpectObject(object, ctx);
    auto it = object.find(key);
    if (it == object.end()) ctx.Fail(std::string("missing member \"") + key + "\"");
    return *it;
}

double Number(const engine::Json& object, const char* key, engine::ReadContext& ctx) {
    const engine::Json& v = Member(object, key, ctx);
    auto scope = ctx.Member(key);
    if (!v.is_number()) ctx.Fail("expected a number");
    return v.get<double>();
}

// settings/platform.json: the phone system the run stands in for (so a phone system runs the
// consent check and the bridge) and the simulated services' automatic policy.
void LoadPlatform(engine::AssetDatabase& assets) {
    std::string file = assets.FullPath("settings/platform.json");
    engine::Json doc = engine::ParseJsonFile(file);
    engine::ReadContext ctx(file, nullptr);
    {
        const engine::Json& kind = Member(doc, "platform", ctx);
        auto scope = ctx.Member("platform");
        std::string name = engine::fieldio::ReadString(kind, ctx);
        auto platform = engine::ParseRuntimePlatform(name);
        if (!platform) ctx.Fail("unknown platform \"" + name + "\"");
        engine::Application::SetPlatform(*platform);
    }
    const engine::Json& p = Member(doc, "policy", ctx);
    auto scope = ctx.Member("policy");
    engine::AutomaticPolicy policy;
    {
        auto seed = ctx.Member("seed");
        int value = engine::fieldio::ReadInt(Member(p, "seed", ctx), ctx);
        if (value < 0) ctx.Fail("the seed is 0 or more");
        policy.seed = static_cast<uint32_t>(value);
    }
    policy.fillRate = Number(p, "fillRate", ctx);
    {
        auto frames = ctx.Member("latencyFrames");
        policy.latencyFrames = engine::fieldio::ReadInt(Member(p, "latencyFrames", ctx), ctx);
    }
    policy.showSeconds = static_cast<float>(Number(p, "showSeconds", ctx));
    policy.rewardRate = Number(p, "rewardRate", ctx);
    policy.revenue = Number(p, "revenue", ctx);
    auto& core = engine::SimulationCore::Current();
    core.SetPolicy(engine::AnswerPolicy::Automatic);
    core.SetAutomatic(policy);
    // The game's own draws (the day's quests, the flying rewards) follow the same seed, so a
    // start on the same store plays as the one before it, in a new process or not.
    engine::Random::InitState(policy.seed);
}

// settings/remote.json: what the simulated remote configuration's server holds, key to text.
void LoadRemoteServer(engine::AssetDatabase& assets) {
    engine::Json doc = engine::ParseJsonFile(assets.FullPath("settings/remote.json"));
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string())
            throw std::runtime_error("settings/remote.json: \"" + key + "\" is not a text");
        values[key] = value.get<std::string>();
    }
    engine::SimRemoteConfig::Current().SetServer(std::move(values));
}

}  // namespace

// settings/layers.json: {"physics": {"Tap": 7, ...}, "sorting": ["Default", "Interactable"]}
void LoadLayers(engine::AssetDatabase& assets) {
    engine::LayerSettings layers = engine::ReadLayerSettings(assets, "settings/layers.json");
    engine::LayerMask::ResetLayerNames();
    for (const auto& [name, layer] : layers.physics) engine::LayerMask::SetLayerName(layer, name);
    std::vector<engine::SortingLayer> sorting;
    int id = 0;
    for (const auto& name : layers.sorting) sorting.push_back({id++, name});
    engine::SortingLayers::Set(std::move(sorting));
}

BootRequests& BootRequests::Current() {
    return engine::Engine::Current().Get<BootRequests>();
}

const char* GameVersion() {
    return KNOTWISE_VERSION;
}

std::string FindAssetRoot() {
    if (const char* env = std::getenv("KNOTWISE_ASSETS"); env && *env) return env;
    // An installed program's own data comes before whatever folder it was started in.
    std::error_code error;
    std::filesystem::path program = engine::Application::programFolder();
    if (!program.empty()) {
        std::filesystem::path installed = (program / KNOTWISE_DATA_FROM_PROGRAM).lexically_normal();
        if (std::filesystem::exists(installed / "catalog.json", error)) return installed.string();
    }
    if (std::filesystem::exists("assets/catalog.json")) return "assets";
    return std::string(KNOTWISE_SOURCE_DIR) + "/assets";
}

void BootGame(const GameBootOptions& options) {
    engine::Application::SetVersion(GameVersion());
    RegisterGameTypes();
    auto& assets = engine::AssetDatabase::Current();
    assets.SetRoot(options.assetRoot);
    LoadLayers(assets);
    LoadPlatform(assets);
    LoadRemoteServer(assets);
    engine::AssetCatalog::Current().AddFromFile("catalog.json");
    LevelLibrary& levels = LevelLibrary::Current();
    levels.Load(assets);
    if (levels.levels().empty())
        throw engine::AssetError(assets.FullPath(LevelLibrary::Folder) +
                                 ": no level files (<id>.level.json): there is nothing to play");
    levels.AddToCatalog(engine::AssetCatalog::Current());
    // The settings of this data, with the levels' texts: a game started before over other data
    // leaves nothing behind.
    LocalizationSettings::SetInstance(nullptr);
    levels.AddTextsTo(*LocalizationSettings::Instance());
    if (!options.startLevel.empty()) levels.RequestStartLevel(options.startLevel);
    BootRequests::Current().debugStrip = options.debugStrip;
    auto& scenes = engine::SceneManager::Current();
    engine::SceneAsset::Register(scenes, "LoadingScene", "scenes/LoadingScene.json");
    engine::SceneAsset::Register(scenes, "MainScene", "scenes/MainScene.json");
    scenes.LoadScene("LoadingScene");
}
