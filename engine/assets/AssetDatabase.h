#pragma once
// Loads files under the asset root by path, each once: a path asked for again gives the same
// shared object. Data assets, prefabs and scene files are read here; other kinds go through the
// asset-kind registry. One database per engine (Engine::Get<AssetDatabase>()); a database can
// also stand alone (tools, benchmarks).

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/DataAsset.h"
#include "engine/core/Engine.h"

namespace engine {

class GameObject;
class SceneAsset;
class TypeRegistry;

class AssetDatabase : public EngineService {
public:
    // The root is "assets", relative to the working folder, until SetRoot says otherwise.
    explicit AssetDatabase(Engine& engine);
    explicit AssetDatabase(std::string root = "assets");
    ~AssetDatabase() override;

    // The database of the current engine.
    static AssetDatabase& Current();

    const std::string& root() const { return root_; }
    void SetRoot(std::string root);
    std::string FullPath(const std::string& path) const;
    bool Exists(const std::string& path) const;

    // The classes files may name; the program's registry unless a test gives its own.
    TypeRegistry& types() const { return *types_; }
    void SetTypes(TypeRegistry& types) { types_ = &types; }

    template <class T>
    std::shared_ptr<T> Load(const std::string& path);

    std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path);
    // The prefab's root object, kept out of every scene; Instantiate copies it.
    std::shared_ptr<GameObject> LoadPrefab(const std::string& path);
    std::shared_ptr<SceneAsset> LoadScene(const std::string& path);
    // Any other kind, through the asset-kind registry.
    std::shared_ptr<void> LoadOfKind(std::type_index type, const std::string& path);

    bool IsLoaded(const std::string& path) const;
    // The path as the cache knows it: "a/./b/../c.json" is "a/c.json".
    static std::string Normalize(const std::string& path);
    // Forgets every loaded asset; objects still holding one keep it.
    void Clear() { cache_.clear(); }

    // The file extensions Resources::Load tries for a type.
    std::vector<std::string> ExtensionsFor(std::type_index type, bool jsonKind) const;

private:
    template <class F>
    std::shared_ptr<void> Cached(const std::string& path, std::type_index type, const char* kind,
                                 F&& load);
    template <class F>
    std::shared_ptr<void> ReadJson(const std::string& key, F&& read);
    [[noreturn]] void FailWrongDataAsset(const std::string& path, const std::type_info& wanted,
                                         const DataAsset& found);

    struct Entry {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    std::string root_;
    TypeRegistry* types_;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_set<std::string> loading_;
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        std::shared_ptr<DataAsset> asset = LoadDataAsset(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) FailWrongDataAsset(path, typeid(T), *asset);
        return typed;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return LoadPrefab(path);
    } else if constexpr (std::is_same_v<T, SceneAsset>) {
        return LoadScene(path);
    } else {
        return std::static_pointer_cast<T>(LoadOfKind(typeid(T), path));
    }
}

}  // namespace engine
