#pragma once
// Reads the objects of a prefab or scene file into trees of game objects kept out of every scene.
// The format is documented in docs/asset-format.md.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ReadContext.h"

namespace engine {

class Component;
class DataAsset;
class GameObject;
class Transform;
class TypeRegistry;

class PrefabReader {
public:
    // The root objects of the document, in file order. Throws AssetError naming the file and
    // the path inside it.
    static std::vector<std::shared_ptr<GameObject>> Read(const Json& document, ReadContext& ctx,
                                                         const TypeRegistry& types);
    // A prefab has exactly one root object.
    static std::shared_ptr<GameObject> ReadPrefab(const Json& document, ReadContext& ctx,
                                                  const TypeRegistry& types);
    // A data asset file: {"type": ..., "fields": {...}}. Not yet enabled.
    static std::shared_ptr<DataAsset> ReadDataAsset(const Json& document, ReadContext& ctx,
                                                    const TypeRegistry& types);
    // The same from text in memory; `file` names it in errors.
    static std::shared_ptr<GameObject> PrefabFromText(std::string_view text,
                                                      const std::string& file,
                                                      AssetDatabase* assets = nullptr);
    static std::vector<std::shared_ptr<GameObject>> RootsFromText(std::string_view text,
                                                                  const std::string& file,
                                                                  AssetDatabase* assets = nullptr);
    // The references to objects and components of the file, once every one of them exists:
    // by local id, or by path from `pathRoot` (a reference by path fails without one).
    static void BindReferences(ReadContext& ctx, const std::unordered_map<int, Object*>& ids,
                               const Transform* pathRoot = nullptr);

    // Pieces for readers of other file forms that build on this one.
    // A component of the registered class, added to the object with the class's defaults;
    // failures (unknown, abstract or not a component) go through the context.
    static Component& MakeComponent(GameObject& go, const std::string& typeName, ReadContext& ctx,
                                    const TypeRegistry& types);
    // A component written as in a prefab file (type, enabled, fields; "id" only with `ids`),
    // added to the object.
    static Component& ReadComponent(const Json& v, GameObject& go, ReadContext& ctx,
                                    const TypeRegistry& types,
                                    std::unordered_map<int, Object*>* ids = nullptr);
};

}  // namespace engine
