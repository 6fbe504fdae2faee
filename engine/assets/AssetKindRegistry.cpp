#include "engine/assets/AssetKindRegistry.h"

#include <fstream>
#include <iterator>

#include "engine/assets/AssetError.h"

namespace engine {

namespace {
template <class Out>
Out ReadWhole(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw AssetError(fullPath + ": cannot open the file");
    return Out(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::vector<unsigned char> AssetRequest::ReadBytes() const {
    return ReadWhole<std::vector<unsigned char>>(fullPath);
}

std::string AssetRequest::ReadText() const {
    return ReadWhole<std::string>(fullPath);
}

AssetKindRegistry& AssetKindRegistry::Instance() {
    static AssetKindRegistry registry;
    return registry;
}

void AssetKindRegistry::Add(Kind kind) {
    std::type_index type = kind.type;
    kinds_.insert_or_assign(type, std::move(kind));
}

const AssetKindRegistry::Kind* AssetKindRegistry::Find(std::type_index type) const {
    auto it = kinds_.find(type);
    return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
