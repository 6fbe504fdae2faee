#pragma once
// Reads the objects of a prefab or scene file into trees of game objects kept out of every scene.
// The format is documented in docs/asset-format.md.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ReadContext.h"

namespace engine {

class DataAsset;
class GameObject;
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
    // The references to objects and components of the file, once every one of them exists.
    static void BindReferences(ReadContext& ctx, const std::unordered_map<int, Object*>& ids);
};

}  // namespace engine
