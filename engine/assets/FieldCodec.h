#pragma once
// How each kind of field is read from a file and remapped after a copy. A field's C++ type picks
// its codec; a type with no codec fails to compile at the class's KW_REFLECT line.
//
// Kinds: bool, int, float, std::string, enums named with ENGINE_ENUM_NAMES
// (engine/data/EnumNames.h), Vector2, Vector2Int, Vector3, Quaternion, Color, Rect (as arrays of
// numbers), std::vector of any kind, Ref<T> to an object or
// component of the same file (by local id), std::shared_ptr<T> to another asset (by path), plain
// structs declared with KW_STRUCT. Other modules add kinds by specialising FieldCodec (the event
// lists do).

#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// The readers behind the codecs; they live out of line so that a component's header does not pay
// for the JSON library.
namespace fieldio {
bool ReadBool(const Json& v, ReadContext& ctx);
int ReadInt(const Json& v, ReadContext& ctx);
float ReadFloat(const Json& v, ReadContext& ctx);
std::string ReadString(const Json& v, ReadContext& ctx);
// An array of `min` to `max` numbers into `out`; `shape` names it in the error ("[x, y]").
// Returns how many there were.
size_t ReadFloats(const Json& v, float* out, size_t min, size_t max, const char* shape,
                  ReadContext& ctx);
// N numbers, or from `min` on with the rest as in `defaults`.
template <size_t N>
std::array<float, N> Numbers(const Json& v, ReadContext& ctx, const char* shape, size_t min = N,
                             std::array<float, N> defaults = {}) {
    ReadFloats(v, defaults.data(), min, N, shape, ctx);
    return defaults;
}
Vector3 ReadVector3(const Json& v, ReadContext& ctx);
// The text of a string value, else null.
const std::string* StringOrNull(const Json& v);
// Fails unless the value is an array.
size_t ArraySize(const Json& v, ReadContext& ctx);
const Json& ArrayItem(const Json& v, size_t index);
// Fails unless the value is an object.
void ExpectObject(const Json& v, ReadContext& ctx);
// The registered name of the type, else its readable C++ name.
std::string TypeName(std::type_index type);
// The transform of a game object, else null.
Object* TransformOf(Object* target);
// The components of a game object in order, else none.
std::vector<Object*> ComponentsOf(Object* target);
}  // namespace fieldio

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct FieldCodec {
    static_assert(kAlwaysFalse<T>, "this field type cannot be read from asset files");
};

// What a file sets must travel into a copy: a Fresh member is never a field.
template <class T, auto... Initial>
struct FieldCodec<Fresh<T, Initial...>> {
    static_assert(kAlwaysFalse<T>, "a field files set cannot be Fresh: a copy would lose it");
};

// A codec with Remap marks a kind that can hold references into the file being copied.
template <class T>
concept RemappableField = requires(T& value, const CloneMap& map) {
    FieldCodec<T>::Remap(value, map);
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const Json& j, ReadContext& ctx) { v = fieldio::ReadBool(j, ctx); }
};
template <>
struct FieldCodec<int> {
    static void Read(int& v, const Json& j, ReadContext& ctx) { v = fieldio::ReadInt(j, ctx); }
};
template <>
struct FieldCodec<float> {
    static void Read(float& v, const Json& j, ReadContext& ctx) { v = fieldio::ReadFloat(j, ctx); }
};
template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const Json& j, ReadContext& ctx) {
        v = fieldio::ReadString(j, ctx);
    }
};
template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& v, const Json& j, ReadContext& ctx) {
        auto f = fieldio::Numbers<2>(j, ctx, "[x, y]");
        v = {f[0], f[1]};
    }
};
template <>
struct FieldCodec<Vector2Int> {
    static void Read(Vector2Int& v, const Json& j, ReadContext& ctx) {
        if (fieldio::ArraySize(j, ctx) != 2) ctx.Fail("expected an array of 2 integers [x, y]");
        for (size_t i = 0; i < 2; ++i) {
            auto scope = ctx.Index(i);
            (i == 0 ? v.x : v.y) = fieldio::ReadInt(fieldio::ArrayItem(j, i), ctx);
        }
    }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& v, const Json& j, ReadContext& ctx) {
        v = fieldio::ReadVector3(j, ctx);
    }
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& v, const Json& j, ReadContext& ctx) {
        auto f = fieldio::Numbers<4>(j, ctx, "[x, y, z, w]");
        v = {f[0], f[1], f[2], f[3]};
    }
};
// Alpha may be left out: [r, g, b] is opaque.
template <>
struct FieldCodec<Color> {
    static void Read(Color& v, const Json& j, ReadContext& ctx) {
        auto f = fieldio::Numbers<4>(j, ctx, "[r, g, b] or [r, g, b, a]", 3, {0, 0, 0, 1});
        v = {f[0], f[1], f[2], f[3]};
    }
};
template <>
struct FieldCodec<Rect> {
    static void Read(Rect& v, const Json& j, ReadContext& ctx) {
        auto f = fieldio::Numbers<4>(j, ctx, "[x, y, width, height]");
        v = {f[0], f[1], f[2], f[3]};
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(E& v, const Json& j, ReadContext& ctx) {
        if (const std::string* s = fieldio::StringOrNull(j))
            if (auto e = EnumFromName<E>(*s)) {
                v = *e;
                return;
            }
        std::string msg = "expected one of";
        const char* sep = " ";
        for (auto& entry : EngineEnumNames(static_cast<const E*>(nullptr))) {
            msg += sep;
            msg += entry.second;
            sep = ", ";
        }
        ctx.Fail(msg);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        size_t n = fieldio::ArraySize(j, ctx);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            auto scope = ctx.Index(i);
            FieldCodec<T>::Read(v[i], fieldio::ArrayItem(j, i), ctx);
        }
    }
    static void Remap(std::vector<T>& v, const CloneMap& map) requires RemappableField<T> {
        for (T& item : v) FieldCodec<T>::Remap(item, map);
    }
};

// vector<bool> has no element references; read it through a plain vector.
template <>
struct FieldCodec<std::vector<bool>> {
    static void Read(std::vector<bool>& v, const Json& j, ReadContext& ctx) {
        size_t n = fieldio::ArraySize(j, ctx);
        v.assign(n, false);
        for (size_t i = 0; i < n; ++i) {
            auto scope = ctx.Index(i);
            v[i] = fieldio::ReadBool(fieldio::ArrayItem(j, i), ctx);
        }
    }
};

// The class of a Ref or asset field must be complete where the field's class is reflected: the
// codec checks the kind of what a file names against it.
template <class T>
concept CompleteType = requires {
    sizeof(T);
};

// A reference to an object or component of the same file. The local id of an object also serves
// a reference to its transform.
template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(CompleteType<T>,
                  "a reflected Ref<T> field needs T's header included before the KW_REFLECT line");
    static void Read(Ref<T>& ref, const Json& j, ReadContext& ctx) {
        ref.Reset();
        ctx.ReadLocalReference(j, &ref, &Bind);
    }
    static bool Bind(void* slot, Object* target, std::string& reason) {
        auto& ref = *static_cast<Ref<T>*>(slot);
        if (ref.ResetUntyped(target)) return true;
        if (Object* t = fieldio::TransformOf(target); t && ref.ResetUntyped(t)) return true;
        // An object named where a component is wanted stands for its first one of that kind.
        for (Object* c : fieldio::ComponentsOf(target))
            if (ref.ResetUntyped(c)) return true;
        reason = "expected a reference to a " + fieldio::TypeName(typeid(T));
        return false;
    }
    static void Remap(Ref<T>& ref, const CloneMap& map) { map.Remap(ref); }
};

// Another asset, by its path under assets/, loaded once and shared by every field naming it.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static_assert(CompleteType<T>,
                  "a reflected asset field needs the asset's header included "
                  "before the KW_REFLECT line");
    static void Read(std::shared_ptr<T>& v, const Json& j, ReadContext& ctx) {
        v = ctx.LoadAsset<T>(j);
    }
};

namespace detail {
template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
concept ReflectedStruct = requires {
    T::kKwIsStruct;
};
}  // namespace detail

// Whether values of a field kind can be compared, and the comparison: by ==, item by item in a
// list, field by field in a plain struct.
template <class T>
constexpr bool ComparableField() {
    if constexpr (detail::ReflectedStruct<T>)
        return true;
    else if constexpr (detail::kIsVector<T>)
        return ComparableField<typename T::value_type>();
    else
        return std::equality_comparable<T>;
}
template <class T>
bool SameFieldValue(const T& a, const T& b) {
    if constexpr (detail::ReflectedStruct<T>) {
        return T::KwStaticType().SameFields(&a, &b);
    } else if constexpr (detail::kIsVector<T>) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameFieldValue<typename T::value_type>(a[i], b[i])) return false;
        return true;
    } else {
        return a == b;
    }
}

// Plain structs declared with KW_STRUCT: a JSON object of their fields.
template <class T>
requires requires {
    T::kKwIsStruct;
}
struct FieldCodec<T> {
    static void Read(T& v, const Json& j, ReadContext& ctx) {
        T::KwStaticType().ReadFields(&v, j, ctx);
    }
    static void Remap(T& v, const CloneMap& map) { T::KwStaticType().RemapAllFields(&v, map); }
};

}  // namespace engine
