#pragma once
// The game's layer names, from a settings file under assets/:
//     {"physics": {"Tap": 7, "Hold": 8}, "sorting": ["Default", "Interactable"]}
// "physics" names object layers 0 to 31; "sorting" lists the sorting layers in drawing order,
// "Default" first, their ids counting from 0.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetDatabase;

struct LayerSettings {
    // Name and layer number, in file order.
    std::vector<std::pair<std::string, int>> physics;
    std::vector<std::string> sorting;
};

// Reads and checks the file at `path` under the database's root. Throws AssetError naming the
// file and the path inside it.
LayerSettings ReadLayerSettings(const AssetDatabase& assets, const std::string& path);
LayerSettings LayerSettingsFromText(std::string_view text, const std::string& file);

}  // namespace engine
