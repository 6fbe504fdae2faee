#include "engine/graphics/SpriteImport.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/JsonFile.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw AssetError(file + ": " + what);
}

// An array of exactly `count` numbers.
std::vector<float> Numbers(const Json& value, size_t count, const std::string& file,
                           const std::string& member, const char* shape) {
    if (!value.is_array() || value.size() != count) Fail(file, member + ": expected " + shape);
    std::vector<float> out;
    for (const Json& n : value) {
        if (!n.is_number()) Fail(file, member + ": expected " + shape + " of numbers");
        out.push_back(n.get<float>());
    }
    return out;
}

}  // namespace

SpriteImportSettings SpriteImportSettings::Read(const Json& doc, const std::string& file) {
    if (!doc.is_object()) Fail(file, "expected an object of sprite import settings");
    SpriteImportSettings s;
    for (const auto& [key, value] : doc.items()) {
        if (key == "pixelsPerUnit") {
            if (!value.is_number()) Fail(file, "pixelsPerUnit: expected a number");
            s.pixelsPerUnit = value.get<float>();
        } else if (key == "pivot") {
            auto v = Numbers(value, 2, file, key, "[x, y]");
            s.pivot = {v[0], v[1]};
        } else if (key == "rect") {
            auto v = Numbers(value, 4, file, key, "[x, y, width, height]");
            s.rect = Rect(v[0], v[1], v[2], v[3]);
        } else if (key == "border") {
            auto v = Numbers(value, 4, file, key, "[left, bottom, right, top]");
            s.border = {v[0], v[1], v[2], v[3]};
        } else {
            Fail(file,
                 "unknown member \"" + key + "\" (expected pixelsPerUnit, pivot, rect or border)");
        }
    }
    return s;
}

std::string SpriteImportSettings::PathFor(const std::string& imagePath) {
    return imagePath + ".json";
}

std::shared_ptr<Sprite> LoadSpriteAsset(const AssetRequest& r) {
    // The sprite and its texture are named by the file alone ("sprites/icons/Level_001.png" is
    // "Level_001"), so a list of sprites can be searched by the names the game gives them.
    auto texture =
        Texture2D::LoadImage(r.ReadBytes(), std::filesystem::path(r.path).stem().string());
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    std::string settingsFile = SpriteImportSettings::PathFor(r.fullPath);
    SpriteImportSettings s;
    if (std::filesystem::exists(settingsFile))
        s = SpriteImportSettings::Read(ParseJsonFile(settingsFile), settingsFile);
    try {
        return Sprite::Create(texture, s.rect.value_or(whole), s.pivot, s.pixelsPerUnit, s.border);
    } catch (const std::invalid_argument& e) {
        // Values the sprite cannot take: a rectangle outside the image, a border larger than the
        // rectangle, pixels per unit that are not positive.
        Fail(settingsFile, e.what());
    }
}

}  // namespace engine
