#pragma once
// Assets built into the application, loaded by name: "LocalizationSettings" is the file
// resources/LocalizationSettings.json under the asset root (the extension comes from the kind:
// .json for data assets and prefabs, the registered extensions for other kinds). Loaded once per
// engine through its asset database and shared. A name with no file is an AssetError.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/AssetDatabase.h"

namespace engine {

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        AssetDatabase& db = AssetDatabase::Current();
        constexpr bool json = std::is_base_of_v<DataAsset, T> || std::is_same_v<T, GameObject>;
        return db.Load<T>(PathOf(db, name, typeid(T), json));
    }

    // The folder under the asset root.
    static constexpr const char* kFolder = "resources";

private:
    static std::string PathOf(AssetDatabase& db, const std::string& name, std::type_index type,
                              bool jsonKind);
};

}  // namespace engine
