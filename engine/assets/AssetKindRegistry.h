#pragma once
// Loaders of the asset kinds that live in other modules (textures, sprites, audio clips, fonts),
// found by the C++ type a field or a Load call asks for. Each module registers its kinds in its
// registration function; the asset database then loads them by path without knowing them.
// Data assets, prefabs and scene files are the database's own and need no entry; a prefab kept
// in a form of its own (a game's level files) is read by the form registered for its file name.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/TypeInfo.h"

namespace engine {

class AssetDatabase;
class GameObject;

// The whole of a file under the asset root. Throws AssetError naming it when it cannot be
// opened or is no regular file (a device would never end).
std::string ReadAssetFile(const std::string& fullPath);

// One file to load.
struct AssetRequest {
    std::string path;       // as named, relative to the asset root
    std::string fullPath;   // on disk
    AssetDatabase& assets;  // for loaders whose files name other assets
    std::vector<unsigned char> ReadBytes() const;
    std::string ReadText() const;
};

class AssetKindRegistry {
public:
    using Loader = std::function<std::shared_ptr<void>(const AssetRequest&)>;
    struct Kind {
        std::string name;  // for messages: "sprite"
        std::type_index type;
        std::vector<std::string> extensions;  // tried in order by Resources::Load: ".png"
        Loader load;
        // The game can go on without one (a sound): a reference to a file that cannot be loaded
        // reads as none, with a warning.
        bool optional = false;
    };

    static AssetKindRegistry& Instance();

    // A second registration of a type replaces the first.
    template <class T>
    void Register(std::string name, std::vector<std::string> extensions,
                  std::function<std::shared_ptr<T>(const AssetRequest&)> load) {
        Add(Kind{std::move(name), typeid(T), std::move(extensions),
                 [load = std::move(load)](const AssetRequest& r) -> std::shared_ptr<void> {
                     return load(r);
                 }});
    }
    void Add(Kind kind);
    const Kind* Find(std::type_index type) const;
    // Marks a registered kind optional (see Kind::optional).
    void SetOptional(std::type_index type);

    // Reads a prefab from its file's document; failures go through the context.
    using PrefabForm = std::function<std::shared_ptr<GameObject>(const Json&, ReadContext&)>;
    // Files whose names end with the suffix (".level.json") are prefabs of that form. A second
    // registration of a suffix replaces the first.
    void AddPrefabForm(std::string suffix, PrefabForm read);
    // The form of the file, or null for a prefab file of the engine's own form.
    const PrefabForm* FindPrefabForm(const std::string& path) const;

private:
    std::unordered_map<std::type_index, Kind> kinds_;
    std::vector<std::pair<std::string, PrefabForm>> prefabForms_;
};

}  // namespace engine
