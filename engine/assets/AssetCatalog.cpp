/*
 * Keeps the table from asset keys to paths, filled by code or from a JSON object. LoadAssetAsync
 * looks the path up when its posted call runs, so an entry added or replaced before then still
 * counts.
 */
#include "engine/assets/AssetCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"

namespace engine {

AssetCatalog& AssetCatalog::Current() {
    return Engine::Current().Get<AssetCatalog>();
}

void AssetCatalog::Add(std::string key, std::string path) {
    paths_.insert_or_assign(std::move(key), std::move(path));
}

void AssetCatalog::AddFromFile(const std::string& path) {
    std::string file = engine_.Get<AssetDatabase>().FullPath(path);
    Json doc = ParseJsonFile(file);
    ReadContext ctx(file, nullptr);
    fieldio::ExpectObject(doc, ctx);
    // Read everything first: a bad entry adds none of the file.
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto scope = ctx.Member(it.key());
        entries.emplace_back(it.key(), fieldio::ReadString(it.value(), ctx));
    }
    // Goes through Add, so entries of the file replace those already in the table under the same
    // keys.
    for (auto& [key, value] : entries) Add(std::move(key), std::move(value));
}

const std::string& AssetCatalog::PathOf(const std::string& key) const {
    auto it = paths_.find(key);
    if (it == paths_.end()) throw AssetError("No asset has the key \"" + key + "\" in the catalog");
    // The reference outlives later additions, but replacing this key's entry changes the string it
    // refers to.
    return it->second;
}

}  // namespace engine
