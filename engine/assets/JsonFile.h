#pragma once
// JSON documents of asset files; a file that cannot be opened or parsed is an AssetError naming it.

#include <string>
#include <string_view>

#include "engine/assets/TypeInfo.h"

namespace engine {

Json ParseJsonText(std::string_view text, const std::string& file);
Json ParseJsonFile(const std::string& fullPath);

}  // namespace engine
