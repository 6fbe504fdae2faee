#pragma once
// JSON with type names, over nlohmann::ordered_json. The format and how a class declares itself
// are in docs/json.md.
//
//     std::string text = ToJson(repository);              // compact, members in declared order
//     auto repo = FromJson<LevelRepository>(text);        // throws JsonReadError
//
// Described classes are JSON objects. A std::shared_ptr<B> is null or an object; when the
// pointee's class is not B itself, the object starts with "$type" naming the class from the
// JsonTypes table. The root value never carries "$type": it is written as its actual class.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/data/JsonCodec.h"
#include "engine/data/JsonMembers.h"
#include "engine/data/JsonTypes.h"

namespace engine {

namespace json_detail {

// The table entry of the value's class when that is not B itself (null when it is B); throws
// JsonWriteError for a class that is not B and not in B's table, or that is B and not described.
template <class B>
const JsonTypes::Entry<B>* DerivedEntry(const B& value) {
    std::type_index actual = typeid(value);
    if (actual == std::type_index(typeid(B))) {
        if constexpr (JsonDescribed<B>)
            return nullptr;
        else
            throw JsonWriteError(TypeName(typeid(B)) + " is not described for JSON");
    }
    const auto* entry = JsonTypes::FindByType<B>(actual);
    if (!entry)
        throw JsonWriteError(TypeName(typeid(value)) + " is not registered as a kind of " +
                             TypeName(typeid(B)));
    return entry;
}

// Writes a value declared as B, whatever its actual class; "$type" first when `tagged` and the
// class is not B.
template <class B>
void WriteAs(const B& value, Json& out, int depth, bool tagged) {
    const auto* entry = DerivedEntry(value);
    if (!entry) {
        if constexpr (JsonDescribed<B>) WriteMembers(value, out, depth);
        return;
    }
    out = Json::object();
    if (tagged) out["$type"] = entry->name;
    entry->write(value, out, depth);
}

// The same as text.
template <class B>
void WriteAsText(const B& value, JsonWriter& out, int depth, bool tagged) {
    const auto* entry = DerivedEntry(value);
    out.BeginObject();
    if (!entry) {
        if constexpr (JsonDescribed<B>) WriteMembersText(value, out, depth);
    } else {
        if (tagged) {
            out.Key("$type");
            out.String(entry->name);
        }
        entry->writeText(value, out, depth);
    }
    out.EndObject();
}

template <class B>
std::shared_ptr<B> ReadAs(const Json& in, const JsonPath& at) {
    CheckReadDepth(at);
    if (!in.is_object()) WrongKind(at, "an object", in);
    auto tag = in.find("$type");
    if (tag == in.end()) {
        if constexpr (JsonDescribed<B> && !std::is_abstract_v<B> &&
                      std::is_default_constructible_v<B>) {
            auto value = std::make_shared<B>();
            ReadMembers(in, *value, at);
            return value;
        } else {
            throw JsonReadError(at,
                                "missing \"$type\" for a value declared as " + TypeName(typeid(B)));
        }
    }
    if (!tag->is_string()) WrongKind(at.Member("$type"), "a type name", *tag);
    const auto& name = tag->template get_ref<const std::string&>();
    const auto* entry = JsonTypes::FindByName<B>(name);
    if (!entry) {
        if (JsonTypes::IsRegisteredName(name))
            throw JsonReadError(at, "\"" + name + "\" is not a kind of " + TypeName(typeid(B)));
        throw JsonReadError(at, "unknown type \"" + name + "\"");
    }
    auto value = entry->create();
    entry->read(in, *value, at);
    return value;
}

}  // namespace json_detail

template <JsonDescribed T>
struct JsonCodec<T> {
    static void Write(const T& value, Json& out, int depth) {
        json_detail::WriteMembers(value, out, depth);
    }
    static void WriteText(const T& value, JsonWriter& out, int depth) {
        out.BeginObject();
        json_detail::WriteMembersText(value, out, depth);
        out.EndObject();
    }
    static void Read(const Json& in, T& out, const JsonPath& at) {
        json_detail::ReadMembers(in, out, at);
    }
};

template <class B>
struct JsonCodec<std::shared_ptr<B>> {
    static void Write(const std::shared_ptr<B>& p, Json& out, int depth) {
        if (!p)
            out = nullptr;
        else
            json_detail::WriteAs<B>(*p, out, depth, true);
    }
    static void WriteText(const std::shared_ptr<B>& p, JsonWriter& out, int depth) {
        if (!p)
            out.Null();
        else
            json_detail::WriteAsText<B>(*p, out, depth, true);
    }
    static void Read(const Json& in, std::shared_ptr<B>& out, const JsonPath& at) {
        out = in.is_null() ? nullptr : json_detail::ReadAs<B>(in, at);
    }
};

namespace json_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
    Json out;
    if constexpr (json_detail::IsSharedPtr<T>::value) {
        if (value) json_detail::WriteAs(*value, out, 0, false);
    } else if constexpr (std::is_polymorphic_v<T>) {
        json_detail::WriteAs(value, out, 0, false);
    } else {
        JsonCodec<T>::Write(value, out, 0);
    }
    return out;
}

// Compact text; text that is not valid UTF-8 is written with replacement characters. Written
// straight out, byte for byte what printing ToJsonValue's document gives. The text replaces what
// `text` held, written into its buffer (a text saved again and again, such as a saved table, is
// then not allocated afresh each time).
template <class T>
void ToJsonInto(const T& value, std::string& text) {
    // A value of a type is mostly written again at about the size it had (the saved tables):
    // room for that is made at once.
    static thread_local std::size_t lastSize = 0;
    {
        JsonWriter out(text, lastSize + lastSize / 8, JsonWriter::Replace{});
        if constexpr (json_detail::IsSharedPtr<T>::value) {
            if (value)
                json_detail::WriteAsText(*value, out, 0, false);
            else
                out.Null();
        } else if constexpr (std::is_polymorphic_v<T>) {
            json_detail::WriteAsText(value, out, 0, false);
        } else {
            json_detail::WriteText<T>(value, out, 0);
        }
    }
    lastSize = text.size();
}

template <class T>
std::string ToJson(const T& value) {
    std::string text;
    ToJsonInto(value, text);
    return text;
}

template <class T>
T FromJsonValue(const Json& in) {
    T value{};
    JsonCodec<T>::Read(in, value, JsonPath());
    return value;
}

// Why a text is not JSON: the parser's words, and where it stopped as the member names and array
// indexes down to the value it was reading (empty at the top level).
struct JsonSyntaxError {
    struct Step {
        bool isIndex = false;
        std::string member;
        std::size_t index = 0;
    };
    std::vector<Step> place;
    std::string problem;
};

// Parses the whole text (nothing but white space may follow the value). Every failure of the
// parser, a number too large for a double included, comes back in `error`.
std::optional<Json> TryParseJson(std::string_view text, JsonSyntaxError& error);

// The same, throwing JsonReadError at the place where parsing stopped.
Json ParseJson(std::string_view text);

template <class T>
T FromJson(std::string_view text) {
    return FromJsonValue<T>(ParseJson(text));
}

}  // namespace engine
