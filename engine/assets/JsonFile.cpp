#include "engine/assets/JsonFile.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace engine {

Json ParseJsonText(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw AssetError(file + ": not valid JSON: " + e.what());
    }
}

Json ParseJsonFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw AssetError(fullPath + ": cannot open the file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseJsonText(text, fullPath);
}

}  // namespace engine
