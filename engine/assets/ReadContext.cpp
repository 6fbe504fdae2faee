/*
 * Keeps the reader's place in a file as a path string that grows and shrinks, and puts it into
 * error messages. References inside the file are only queued here, each with a copy of the current
 * path, and PrefabReader binds them later. References to other assets are checked here, and a
 * failed load either stops the reading or is logged.
 */
#include "engine/assets/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {

ReadContext::ReadContext(std::string file, AssetDatabase* assets)
    : file_(std::move(file)), assets_(assets) {}

std::string ReadContext::Describe(std::string_view message) const {
    std::string out = file_;
    out += ": ";
    if (!path_.empty()) {
        out += path_;
        out += ": ";
    }
    out += message;
    return out;
}

void ReadContext::Fail(std::string_view message) const {
    throw AssetError(Describe(message));
}

// With the path at "objects[2]", Member("name") makes it "objects[2].name", and the end of the
// Scope cuts it back to the old length; scopes must therefore end in reverse order.
ReadContext::Scope ReadContext::Member(std::string_view name) {
    size_t old = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    return Scope(*this, old);
}

ReadContext::Scope ReadContext::Index(size_t index) {
    size_t old = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return Scope(*this, old);
}

bool ReadContext::ReadLocalId(const Json& value, int& id) {
    if (value.is_null()) return false;
    if (!value.is_number_integer())
        Fail("expected the local id of an object or component, or null");
    id = fieldio::ReadInt(value, *this);
    return true;
}

// The slot is kept as a raw pointer, so it must not move before binding. A null queues nothing and
// leaves the slot as it was.
void ReadContext::ReadLocalReference(const Json& value, void* slot, BindFn bind) {
    if (pathReferences_) {
        // A file of that form has no ids to name.
        if (value.is_null()) return;
        if (!value.is_string()) Fail("expected the path of an object, or null");
        pending_.push_back({0, slot, bind, path_, value.get<std::string>(), true});
        return;
    }
    int id = 0;
    if (ReadLocalId(value, id)) pending_.push_back({id, slot, bind, path_, {}, false});
}

const std::string* ReadContext::AssetPath(const Json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) Fail("expected the path of an asset, or null");
    if (!assets_) Fail("this file cannot refer to other assets");
    return &value.get_ref<const std::string&>();
}

// Returns only for an optional kind; LoadAsset then gives null.
void ReadContext::FailLoading(const std::string& path, const std::exception& e,
                              std::type_index type) const {
    const AssetKindRegistry::Kind* kind = AssetKindRegistry::Instance().Find(type);
    if (!kind || !kind->optional) Fail("cannot load " + path + ": " + e.what());
    Log::Warning(Describe("cannot load " + path + ": " + e.what() + "; going on without it"));
}

}  // namespace engine
