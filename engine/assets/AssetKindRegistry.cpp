/*
 * Reads asset files whole and keeps two lookup tables: asset kinds by C++ type, and prefab forms
 * by the end of a file name. Modules fill them through Add and AddPrefabForm. Lookups return
 * pointers into the tables, or null when nothing matches.
 */
#include "engine/assets/AssetKindRegistry.h"

#include <filesystem>

#include "engine/assets/AssetError.h"
#include "engine/core/WholeFile.h"

namespace engine {

std::string ReadAssetFile(const std::string& fullPath) {
    // A missing file passes this check and fails at the read below; the error_code overloads keep
    // filesystem trouble from being thrown as another exception type.
    std::error_code ec;
    if (std::filesystem::exists(fullPath, ec) && !std::filesystem::is_regular_file(fullPath, ec))
        throw AssetError(fullPath + ": not a regular file");
    std::string text;
    if (!ReadWholeFile(fullPath, text)) throw AssetError(fullPath + ": cannot open the file");
    return text;
}

std::vector<unsigned char> AssetRequest::ReadBytes() const {
    std::error_code ec;
    if (std::filesystem::exists(fullPath, ec) && !std::filesystem::is_regular_file(fullPath, ec))
        throw AssetError(fullPath + ": not a regular file");
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(fullPath, bytes)) throw AssetError(fullPath + ": cannot open the file");
    return bytes;
}

std::string AssetRequest::ReadText() const {
    return ReadAssetFile(fullPath);
}

AssetKindRegistry& AssetKindRegistry::Instance() {
    static AssetKindRegistry registry;
    return registry;
}

void AssetKindRegistry::Add(Kind kind) {
    std::type_index type = kind.type;
    kinds_.insert_or_assign(type, std::move(kind));
}

void AssetKindRegistry::SetOptional(std::type_index type) {
    // An unregistered type is ignored, so the mark has to follow Add; a later Add of the type
    // overwrites it.
    if (auto it = kinds_.find(type); it != kinds_.end()) it->second.optional = true;
}

const AssetKindRegistry::Kind* AssetKindRegistry::Find(std::type_index type) const {
    auto it = kinds_.find(type);
    return it == kinds_.end() ? nullptr : &it->second;
}

void AssetKindRegistry::AddPrefabForm(std::string suffix, PrefabForm read) {
    for (auto& [known, form] : prefabForms_) {
        if (known == suffix) {
            form = std::move(read);
            return;
        }
    }
    prefabForms_.emplace_back(std::move(suffix), std::move(read));
}

const AssetKindRegistry::PrefabForm* AssetKindRegistry::FindPrefabForm(
    const std::string& path) const {
    // The first match in registration order wins: ".json" added before ".level.json" would also
    // take "a.level.json".
    for (const auto& [suffix, form] : prefabForms_)
        if (path.size() >= suffix.size() && path.ends_with(suffix)) return &form;
    return nullptr;
}

}  // namespace engine
