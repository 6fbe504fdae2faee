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

namespace {

std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& /*engine*/) : AssetDatabase(std::string("assets")) {}

AssetDatabase::AssetDatabase(std::string root)
    : root_(std::move(root)), types_(&TypeRegistry::Instance()) {}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Current() {
    return Engine::Current().Get<AssetDatabase>();
}

void AssetDatabase::SetRoot(std::string root) {
    root_ = std::move(root);
    cache_.clear();
}

std::string AssetDatabase::FullPath(const std::string& path) const {
    if (root_.empty()) return path;
    return root_ + "/" + path;
}

bool AssetDatabase::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

template <class F>
std::shared_ptr<void> AssetDatabase::Cached(const std::string& path, std::type_index type,
                                            const char* kind, F&& load) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        if (it->second.type != type)
            throw AssetError(FullPath(path) + ": already loaded as another kind than " + kind);
        return it->second.asset;
    }
    if (!loading_.insert(path).second)
        throw AssetError(FullPath(path) + ": the file refers back to itself through its assets");
    struct Done {
        std::unordered_set<std::string>& set;
        const std::string& path;
        ~Done() { set.erase(path); }
    } done{loading_, path};
    std::shared_ptr<void> asset = load();
    cache_.emplace(path, Entry{type, asset});
    return asset;
}

std::shared_ptr<DataAsset> AssetDatabase::LoadDataAsset(const std::string& path) {
    auto asset = Cached(path, typeid(DataAsset), "a data asset", [&]() -> std::shared_ptr<void> {
        std::string file = FullPath(path);
        Json doc = ParseJsonFile(file);
        ReadContext ctx(file, this);
        if (!doc.is_object())
            ctx.Fail("expected an object with the members \"type\" and \"fields\"");
        auto typeIt = doc.find("type");
        if (typeIt == doc.end()) ctx.Fail("missing member \"type\"");
        const TypeInfo* info = nullptr;
        {
            auto scope = ctx.Member("type");
            std::string typeName = fieldio::ReadString(*typeIt, ctx);
            info = types_->Find(typeName);
            if (!info) ctx.Fail("unknown data asset type " + typeName);
            if (!info->isDataAsset) ctx.Fail(typeName + " is not a data asset");
            if (!info->create) ctx.Fail(typeName + " is abstract and cannot be made");
        }
        auto made = std::static_pointer_cast<DataAsset>(info->create());
        made->name = Stem(path);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            auto scope = ctx.Member(it.key());
            if (it.key() == "fields")
                info->ReadFields(static_cast<Object*>(made.get()), it.value(), ctx);
            else if (it.key() != "type")
                ctx.Fail("unknown member of a data asset (type, fields)");
        }
        // A data asset has no objects of its own: any local reference is dangling.
        PrefabReader::BindReferences(ctx, {});
        made->OnEnable();
        return made;
    });
    return std::static_pointer_cast<DataAsset>(asset);
}

std::shared_ptr<GameObject> AssetDatabase::LoadPrefab(const std::string& path) {
    auto asset = Cached(path, typeid(GameObject), "a prefab", [&]() -> std::shared_ptr<void> {
        std::string file = FullPath(path);
        Json doc = ParseJsonFile(file);
        ReadContext ctx(file, this);
        return PrefabReader::ReadPrefab(doc, ctx, *types_);
    });
    return std::static_pointer_cast<GameObject>(asset);
}

std::shared_ptr<SceneAsset> AssetDatabase::LoadScene(const std::string& path) {
    auto asset = Cached(path, typeid(SceneAsset), "a scene", [&]() -> std::shared_ptr<void> {
        std::string file = FullPath(path);
        Json doc = ParseJsonFile(file);
        ReadContext ctx(file, this);
        auto scene = std::make_shared<SceneAsset>();
        scene->roots = PrefabReader::Read(doc, ctx, *types_);
        return scene;
    });
    return std::static_pointer_cast<SceneAsset>(asset);
}

std::shared_ptr<void> AssetDatabase::LoadOfKind(std::type_index type, const std::string& path) {
    const AssetKindRegistry::Kind* kind = AssetKindRegistry::Instance().Find(type);
    if (!kind)
        throw AssetError(FullPath(path) + ": no loader is registered for assets of type " +
                         fieldio::TypeName(type));
    return Cached(path, type, kind->name.c_str(), [&]() -> std::shared_ptr<void> {
        AssetRequest request{path, FullPath(path), *this};
        std::shared_ptr<void> loaded = kind->load(request);
        if (!loaded)
            throw AssetError(request.fullPath + ": the " + kind->name + " loader gave nothing");
        return loaded;
    });
}

std::vector<std::string> AssetDatabase::ExtensionsFor(std::type_index type, bool jsonKind) const {
    if (jsonKind) return {".json"};
    if (const AssetKindRegistry::Kind* kind = AssetKindRegistry::Instance().Find(type))
        return kind->extensions;
    return {};
}

void AssetDatabase::FailWrongDataAsset(const std::string& path, const std::type_info& wanted,
                                       const DataAsset& found) {
    throw AssetError(FullPath(path) + ": expected a " + fieldio::TypeName(wanted) +
                     " data asset, found a " + fieldio::TypeName(typeid(found)));
}

}  // namespace engine
