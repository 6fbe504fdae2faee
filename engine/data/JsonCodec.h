#pragma once
// How each kind of C++ value is written to and read from JSON. A type gets its form from a
// specialization of JsonCodec<T> with
//     static void Write(const T& value, Json& out, int depth);
//     static void Read(const Json& in, T& out, const JsonPath& at);   // throws JsonReadError
// and, optionally, the same text written straight out (ToJson then builds no document for the
// value; a codec without it has its document built and printed in place):
//     static void WriteText(const T& value, JsonWriter& out, int depth);
// This file has the built-in kinds: bool, integers, float, double, std::string, named enums
// (by name), std::vector, and std::map / std::unordered_map / OrderedMap with text, integer or
// named-enum keys. Described classes and shared pointers are in Json.h.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonError.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/OrderedMap.h"

namespace engine {

using Json = nlohmann::ordered_json;

template <class>
inline constexpr bool kHasNoJsonForm = false;

template <class T>
struct JsonCodec {
    static_assert(kHasNoJsonForm<T>,
                  "this type has no JSON form: give the class a DescribeJson, name the enum "
                  "with ENGINE_ENUM_NAMES, or specialize engine::JsonCodec");
};

namespace json_detail {

// Deeper than any saved form; stops runaway recursion on hostile text or a cycle of pointers.
constexpr int kMaxDepth = 128;

std::string TypeName(std::type_index type);
std::string_view KindOf(const Json& value);
[[noreturn]] void WrongKind(const JsonPath& at, std::string_view expected, const Json& found);
void CheckReadDepth(const JsonPath& at);
[[noreturn]] void ThrowWriteTooDeep();
inline void CheckWriteDepth(int depth) {
    if (depth > kMaxDepth) [[unlikely]]
        ThrowWriteTooDeep();
}

// Floats are written with the fewest digits that read back as the same float.
void WriteFloat(float value, Json& out);
void WriteDouble(double value, Json& out);
void WriteFloatText(float value, JsonWriter& out);
void WriteDoubleText(double value, JsonWriter& out);

template <class T>
concept HasTextWrite = requires(const T& value, JsonWriter& out, int depth) {
    JsonCodec<T>::WriteText(value, out, depth);
};

// The value's text through its codec: straight out when the codec writes text, else through
// its document.
template <class T>
void WriteText(const T& value, JsonWriter& out, int depth) {
    if constexpr (HasTextWrite<T>) {
        JsonCodec<T>::WriteText(value, out, depth);
    } else {
        Json element;
        JsonCodec<T>::Write(value, element, depth);
        out.Value(element);
    }
}
// A number, or one of "NaN", "Infinity", "-Infinity" (how non-finite values are written).
double ReadNumber(const Json& in, const JsonPath& at);

template <class T>
inline constexpr bool kIsMapLike = false;
template <class K, class V, class C, class A>
inline constexpr bool kIsMapLike<std::map<K, V, C, A>> = true;
template <class K, class V, class H, class E, class A>
inline constexpr bool kIsMapLike<std::unordered_map<K, V, H, E, A>> = true;
template <class K, class V, class H>
inline constexpr bool kIsMapLike<OrderedMap<K, V, H>> = true;

template <class K>
concept MapKey = std::is_same_v<K, std::string> || NamedEnum<K> ||
    (std::is_integral_v<K> && !std::is_same_v<K, bool>);

// The value's name; throws JsonWriteError for a value without one.
template <NamedEnum E>
std::string_view NameOf(E value) {
    auto name = EnumToName(value);
    if (!name)
        throw JsonWriteError("value " + std::to_string(static_cast<int64_t>(value)) + " of " +
                             TypeName(typeid(E)) + " has no name");
    return *name;
}

template <MapKey K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (NamedEnum<K>) {
        return std::string(NameOf(key));
    } else {
        return std::to_string(key);
    }
}

// KeyToText's text as a member name, without making a string for it.
template <MapKey K>
void WriteKey(const K& key, JsonWriter& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.Key(key);
    } else if constexpr (NamedEnum<K>) {
        out.Key(NameOf(key));
    } else {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, key);
        out.Key(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
}

bool ParseIntegerKey(std::string_view text, int64_t& value);

template <MapKey K>
K KeyFromText(const std::string& text, const JsonPath& at) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (NamedEnum<K>) {
        if (auto v = EnumFromName<K>(text)) return *v;
        throw JsonReadError(at, "\"" + text + "\" is not a name of " + TypeName(typeid(K)));
    } else {
        int64_t v = 0;
        if (!ParseIntegerKey(text, v) || v < int64_t{std::numeric_limits<K>::min()} ||
            (v > 0 && static_cast<uint64_t>(v) > uint64_t{std::numeric_limits<K>::max()}))
            throw JsonReadError(at, "\"" + text + "\" is not a key of type " + TypeName(typeid(K)));
        return static_cast<K>(v);
    }
}

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
    static void Write(bool v, Json& out, int) { out = v; }
    static void WriteText(bool v, JsonWriter& out, int) { out.Bool(v); }
    static void Read(const Json& in, bool& out, const JsonPath& at) {
        if (!in.is_boolean()) json_detail::WrongKind(at, "true or false", in);
        out = in.get<bool>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static void Write(T v, Json& out, int) { out = v; }
    static void WriteText(T v, JsonWriter& out, int) {
        if constexpr (std::is_signed_v<T>)
            out.Integer(v);
        else
            out.Unsigned(v);
    }
    static void Read(const Json& in, T& out, const JsonPath& at) {
        if (!in.is_number_integer()) json_detail::WrongKind(at, "an integer", in);
        bool fits;
        if (in.is_number_unsigned()) {
            auto v = in.get<uint64_t>();
            fits = v <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else if constexpr (std::is_signed_v<T>) {
            auto v = in.get<int64_t>();
            fits = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        } else {
            auto v = in.get<int64_t>();
            fits = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
        }
        if (fits) out = in.get<T>();
        if (!fits)
            throw JsonReadError(
                at, in.dump() + " is out of range for " + json_detail::TypeName(typeid(T)));
    }
};

template <>
struct JsonCodec<float> {
    static void Write(float v, Json& out, int) { json_detail::WriteFloat(v, out); }
    static void WriteText(float v, JsonWriter& out, int) { json_detail::WriteFloatText(v, out); }
    static void Read(const Json& in, float& out, const JsonPath& at) {
        double d = json_detail::ReadNumber(in, at);
        float f = static_cast<float>(d);
        if (std::isinf(f) && !std::isinf(d))
            throw JsonReadError(at, in.dump() + " is out of range for a float");
        out = f;
    }
};

template <>
struct JsonCodec<double> {
    static void Write(double v, Json& out, int) { json_detail::WriteDouble(v, out); }
    static void WriteText(double v, JsonWriter& out, int) { json_detail::WriteDoubleText(v, out); }
    static void Read(const Json& in, double& out, const JsonPath& at) {
        out = json_detail::ReadNumber(in, at);
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& v, Json& out, int) { out = v; }
    static void WriteText(const std::string& v, JsonWriter& out, int) { out.String(v); }
    static void Read(const Json& in, std::string& out, const JsonPath& at) {
        if (!in.is_string()) json_detail::WrongKind(at, "a string", in);
        out = in.get_ref<const std::string&>();
    }
};

template <NamedEnum E>
struct JsonCodec<E> {
    static void Write(E v, Json& out, int) { out = json_detail::KeyToText(v); }
    static void WriteText(E v, JsonWriter& out, int) { out.String(json_detail::NameOf(v)); }
    static void Read(const Json& in, E& out, const JsonPath& at) {
        if (!in.is_string()) json_detail::WrongKind(at, "the name of a value", in);
        out = json_detail::KeyFromText<E>(in.get_ref<const std::string&>(), at);
    }
};

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    static void Write(const std::vector<T, A>& v, Json& out, int depth) {
        json_detail::CheckWriteDepth(depth);
        out = Json::array();
        for (const auto& item : v) {
            Json element;
            JsonCodec<T>::Write(item, element, depth + 1);
            out.push_back(std::move(element));
        }
    }
    static void WriteText(const std::vector<T, A>& v, JsonWriter& out, int depth) {
        json_detail::CheckWriteDepth(depth);
        out.BeginArray();
        for (const auto& item : v) json_detail::WriteText<T>(item, out, depth + 1);
        out.EndArray();
    }
    static void Read(const Json& in, std::vector<T, A>& out, const JsonPath& at) {
        json_detail::CheckReadDepth(at);
        if (!in.is_array()) json_detail::WrongKind(at, "an array", in);
        out.clear();
        out.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            T item{};
            JsonCodec<T>::Read(in[i], item, at.Index(i));
            out.push_back(std::move(item));
        }
    }
};

template <class M>
requires json_detail::kIsMapLike<M> &&
    json_detail::MapKey<std::remove_const_t<typename M::value_type::first_type>>
struct JsonCodec<M> {
    using K = std::remove_const_t<typename M::value_type::first_type>;
    using V = typename M::value_type::second_type;

    static void Write(const M& map, Json& out, int depth) {
        json_detail::CheckWriteDepth(depth);
        out = Json::object();
        // A map's keys are distinct and so are their texts: each member is appended, never looked
        // for among the earlier ones (a search per key made writing a large table quadratic).
        auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
            out.get_ref<Json::object_t&>());
        members.reserve(map.size());
        for (const auto& [key, value] : map) {
            members.emplace_back(json_detail::KeyToText(key), nullptr);
            JsonCodec<V>::Write(value, members.back().second, depth + 1);
        }
    }
    static void WriteText(const M& map, JsonWriter& out, int depth) {
        json_detail::CheckWriteDepth(depth);
        out.BeginObject();
        for (const auto& [key, value] : map) {
            json_detail::WriteKey(key, out);
            json_detail::WriteText<V>(value, out, depth + 1);
        }
        out.EndObject();
    }
    static void Read(const Json& in, M& out, const JsonPath& at) {
        json_detail::CheckReadDepth(at);
        if (!in.is_object()) json_detail::WrongKind(at, "an object", in);
        out = M{};
        for (auto it = in.begin(); it != in.end(); ++it) {
            const std::string& text = it.key();
            JsonPath here = at.Key(text);
            K key = json_detail::KeyFromText<K>(text, here);
            V value{};
            JsonCodec<V>::Read(it.value(), value, here);
            out[key] = std::move(value);
        }
    }
};

}  // namespace engine
