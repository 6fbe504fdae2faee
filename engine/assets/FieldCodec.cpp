/*
 * Turns JSON values into the C++ values the field codecs store, checking the kind of a value
 * before converting it. A mismatch goes to ctx.Fail, which does not return, so the code after a
 * check can rely on it. The last functions help bind references: they name a type for messages and
 * find the transform or components of a game object.
 */
#include "engine/assets/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadableTypeName.h"

namespace engine::fieldio {

bool ReadBool(const Json& v, ReadContext& ctx) {
    if (!v.is_boolean()) ctx.Fail("expected true or false");
    return v.get<bool>();
}

int ReadInt(const Json& v, ReadContext& ctx) {
    if (v.is_number_integer()) {
        // Above the signed 64-bit range a value read as int64 would wrap: 18446744073709551615
        // would become -1 and pass the range check. Unsigned numbers are therefore compared
        // unsigned.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                ctx.Fail("integer out of range");
            return static_cast<int>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            ctx.Fail("integer out of range");
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Tools write 3.0 for 3; a fraction is a mistake.
        double d = v.get<double>();
        // 3.0 gives 3, while 3.5 differs from its truncation and fails. The range is tested before
        // the cast, since converting an out-of-range double to int is undefined.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
        ctx.Fail("expected an integer");
    }
    ctx.Fail("expected an integer");
}

float ReadFloat(const Json& v, ReadContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number");
    return v.get<float>();
}

std::string ReadString(const Json& v, ReadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected a string");
    return v.get<std::string>();
}

size_t ReadFloats(const Json& v, float* out, size_t min, size_t max, const char* shape,
                  ReadContext& ctx) {
    if (!v.is_array() || v.size() < min || v.size() > max)
        ctx.Fail(std::string("expected an array of numbers ") + shape);
    // Slots past the end of the array stay untouched, which is how Numbers keeps its defaults: a
    // colour [1, 0, 0] leaves the fourth slot at 1.
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& item = v[i];
        if (!item.is_number()) {
            auto scope = ctx.Index(i);
            ctx.Fail("expected a number");
        }
        out[i] = item.get<float>();
    }
    return v.size();
}

Vector3 ReadVector3(const Json& v, ReadContext& ctx) {
    auto f = Numbers<3>(v, ctx, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

const std::string* StringOrNull(const Json& v) {
    // The pointer goes into the JSON value itself, so it must not outlive v.
    return v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
}

size_t ArraySize(const Json& v, ReadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected an array");
    return v.size();
}

const Json& ArrayItem(const Json& v, size_t index) {
    return v[index];
}

void ExpectObject(const Json& v, ReadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object");
}

std::string TypeName(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name();
    std::string out = ReadableTypeName(type);
    // Drops the 8 characters of "engine::", so engine::Foo reads as Foo in messages.
    if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
    return out;
}

Object* TransformOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go->transform();
    return nullptr;
}

std::vector<Object*> ComponentsOf(Object* target) {
    std::vector<Object*> found;
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (Component* c : go->GetComponents<Component>()) found.push_back(c);
    return found;
}

}  // namespace engine::fieldio
