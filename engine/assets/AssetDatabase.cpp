/*
 * Loads files under the root and keeps one shared asset for each. The Load functions here pass
 * through Cached, which answers from the cache or runs the loader it was given. Data assets,
 * prefabs and scenes are parsed by ReadJson and built by PrefabReader or a registered prefab form;
 * other types go to the loader registered for them. Loaders may ask for further assets, and
 * loading_ stops such a chain from coming back to a file still being read.
 */
#include "engine/assets/AssetDatabase.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

AssetDatabase::AssetDatabase(Engine& /*engine*/) : AssetDatabase(std::string("assets")) {}

AssetDatabase::AssetDatabase(std::string root)
    : root_(std::move(root)), types_(&TypeRegistry::Instance()) {}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Current() {
    return Engine::Current().Get<AssetDatabase>();
}

void AssetDatabase::SetRoot(std::string root) {
    root_ = std::move(root);
    // Cache keys are relative to the root, so old entries would answer for files of the new one.
    // Assets already handed out live on through their shared pointers.
    cache_.clear();
}

std::string AssetDatabase::FullPath(const std::string& path) const {
    // Without this an empty root would turn "a.json" into "/a.json", an absolute path.
    if (root_.empty()) return path;
    return root_ + "/" + path;
}

bool AssetDatabase::Exists(const std::string& path) const {
    std::error_code ec;
    // The overload with an error code gives false on a file system error instead of throwing.
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::string AssetDatabase::Normalize(const std::string& path) {
    // Works on the text alone without touching the disk, so links are not followed and spellings
    // that differ in case stay separate entries.
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool AssetDatabase::IsLoaded(const std::string& path) const {
    return cache_.count(Normalize(path)) != 0;
}

template <class F>
std::shared_ptr<void> AssetDatabase::Cached(const std::string& asked, std::type_index type,
                                            const char* kind, F&& load) {
    // One entry per file, however the path is spelt ("resources/../a.json" is "a.json").
    const std::string path = Normalize(asked);
    if (auto it = cache_.find(path); it != cache_.end()) {
        // The cache holds untyped pointers, and callers cast them back statically, so the type
        // recorded with the entry must match the one asked for.
        if (it->second.type != type)
            throw AssetError(FullPath(path) + ": already loaded as another kind than " + kind);
        return it->second.asset;
    }
    // The insert fails when the path is already being loaded: if a.json needs b.json and b.json
    // needs a.json, the second request for a.json throws here.
    if (!loading_.insert(path).second)
        throw AssetError(FullPath(path) + ": the file refers back to itself through its assets");
    // Takes the path out again on every way out, a throw included, so that a failed load can be
    // tried again.
    struct Done {
        std::unordered_set<std::string>& set;
        const std::string& path;
        ~Done() { set.erase(path); }
    } done{loading_, path};
    std::shared_ptr<void> asset = load(path);
    // Reached only when the loader did not throw, so a failed load leaves no entry.
    cache_.emplace(path, Entry{type, asset});
    return asset;
}

// Parses the file at the normalised path and hands the document to `read` with a context naming
// the file.
template <class F>
std::shared_ptr<void> AssetDatabase::ReadJson(const std::string& key, F&& read) {
    std::string file = FullPath(key);
    Json doc = ParseJsonFile(file);
    ReadContext ctx(file, this);
    return read(doc, ctx);
}

std::shared_ptr<DataAsset> AssetDatabase::LoadDataAsset(const std::string& path) {
    auto asset = Cached(path, typeid(DataAsset), "a data asset", [&](const std::string& key) {
        return ReadJson(key, [&](const Json& doc, ReadContext& ctx) {
            auto made = PrefabReader::ReadDataAsset(doc, ctx, *types_);
            // The name is the file name without its extension, "door" for "data/door.json". It is
            // set before OnEnable, which can therefore use it.
            made->name = std::filesystem::path(key).stem().string();
            made->OnEnable();
            return made;
        });
    });
    return std::static_pointer_cast<DataAsset>(asset);
}

std::shared_ptr<GameObject> AssetDatabase::LoadPrefab(const std::string& path) {
    auto asset = Cached(path, typeid(GameObject), "a prefab", [&](const std::string& key) {
        return ReadJson(key, [&](const Json& doc, ReadContext& ctx) {
            // A form registered for this path takes the place of the ordinary prefab layout.
            if (auto* form = AssetKindRegistry::Instance().FindPrefabForm(key)) {
                std::shared_ptr<GameObject> made = (*form)(doc, ctx);
                if (!made) ctx.Fail("the prefab reader gave nothing");
                return made;
            }
            return PrefabReader::ReadPrefab(doc, ctx, *types_);
        });
    });
    return std::static_pointer_cast<GameObject>(asset);
}

std::shared_ptr<SceneAsset> AssetDatabase::LoadScene(const std::string& path) {
    auto asset = Cached(path, typeid(SceneAsset), "a scene", [&](const std::string& key) {
        return ReadJson(key, [&](const Json& doc, ReadContext& ctx) {
            auto scene = std::make_shared<SceneAsset>();
            scene->roots = PrefabReader::Read(doc, ctx, *types_);
            return scene;
        });
    });
    return std::static_pointer_cast<SceneAsset>(asset);
}

std::shared_ptr<void> AssetDatabase::LoadOfKind(std::type_index type, const std::string& path) {
    // Looked up before the cache, since the kind also supplies the name used in the error for a
    // mismatched type.
    const AssetKindRegistry::Kind* kind = AssetKindRegistry::Instance().Find(type);
    if (!kind)
        throw AssetError(FullPath(path) + ": no loader is registered for assets of type " +
                         fieldio::TypeName(type));
    return Cached(path, type, kind->name.c_str(), [&](const std::string& key) {
        AssetRequest request{key, FullPath(key), *this};
        std::shared_ptr<void> loaded = kind->load(request);
        // A null result is refused here, before Cached could store it and hand it out as a loaded
        // asset.
        if (!loaded)
            throw AssetError(request.fullPath + ": the " + kind->name + " loader gave nothing");
        return loaded;
    });
}

std::vector<std::string> AssetDatabase::ExtensionsFor(std::type_index type, bool jsonKind) const {
    if (jsonKind) return {".json"};
    if (const AssetKindRegistry::Kind* kind = AssetKindRegistry::Instance().Find(type))
        return kind->extensions;
    // A type without a loader gives an empty list here, where LoadOfKind throws.
    return {};
}

void AssetDatabase::FailWrongDataAsset(const std::string& path, const std::type_info& wanted,
                                       const DataAsset& found) {
    // typeid on the reference gives the class of the actual object, so the message names what the
    // file really held.
    throw AssetError(FullPath(path) + ": expected a " + fieldio::TypeName(wanted) +
                     " data asset, found a " + fieldio::TypeName(typeid(found)));
}

}  // namespace engine
