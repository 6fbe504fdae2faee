#pragma once
// How a class shows itself in JSON: its members, in the order they are written.
//
//     struct LevelRuntime {
//         std::string id;
//         int star = 0;
//         static void DescribeJson(engine::JsonMembers<LevelRuntime>& m) {
//             m.Field("id", &LevelRuntime::id).Field("star", &LevelRuntime::star);
//         }
//     };
//
// Field: a data member. Property: a getter and a setter; the setter runs when the member is
// read. ReadOnly: written, and skipped on reading. Base<B>(): the members of base class B (which
// is described too), in place. ENGINE_JSON_FIELDS(LevelRuntime, id, star) writes the describe
// function for a class of plain fields.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/JsonCodec.h"

namespace engine {

template <class T>
class JsonMembers;

template <class T>
concept JsonDescribed = requires(JsonMembers<T>& m) {
    T::DescribeJson(m);
};

template <class T>
const JsonMembers<T>& JsonDescription();

template <class T>
class JsonMembers {
public:
    struct Member {
        std::string name;
        std::function<void(const T&, Json&, int)> write;
        std::function<void(const Json&, T&, const JsonPath&)> read;  // empty: read-only
        std::function<void(const T&, JsonWriter&, int)> writeText;   // the same as text
        JsonWriter::PrintedName printedName;
        // A text, integer or flag field of T's own, written in place without the call through
        // writeText (most members are such fields; a large table has thousands of them).
        std::variant<std::monostate, std::string T::*, int T::*, bool T::*> plain;
    };

    template <class C, class M>
    JsonMembers& Field(std::string_view name, M C::*field) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        Add(
            name,
            [field](const T& obj, Json& out, int depth) {
                JsonCodec<M>::Write(static_cast<const C&>(obj).*field, out, depth);
            },
            [field](const Json& in, T& obj, const JsonPath& at) {
                JsonCodec<M>::Read(in, static_cast<C&>(obj).*field, at);
            },
            [field](const T& obj, JsonWriter& out, int depth) {
                json_detail::WriteText<M>(static_cast<const C&>(obj).*field, out, depth);
            });
        if constexpr (std::is_same_v<C, T> && (std::is_same_v<M, std::string> ||
                                               std::is_same_v<M, int> || std::is_same_v<M, bool>)) {
            members_.back().plain = field;
            --notPlain_;
            if constexpr (std::is_same_v<M, int>) plainRoom_ += JsonWriter::Block::kNumberRoom;
            if constexpr (std::is_same_v<M, bool>) plainRoom_ += JsonWriter::Block::kFlagRoom;
        }
        return *this;
    }

    template <class Get, class Set>
    JsonMembers& Property(std::string_view name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        return Add(
            name,
            [get](const T& obj, Json& out, int depth) {
                JsonCodec<V>::Write(std::invoke(get, obj), out, depth);
            },
            [set](const Json& in, T& obj, const JsonPath& at) {
                V value{};
                JsonCodec<V>::Read(in, value, at);
                std::invoke(set, obj, std::move(value));
            },
            [get](const T& obj, JsonWriter& out, int depth) {
                json_detail::WriteText<V>(std::invoke(get, obj), out, depth);
            });
    }

    template <class Get>
    JsonMembers& ReadOnly(std::string_view name, Get get) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        return Add(
            name,
            [get](const T& obj, Json& out, int depth) {
                JsonCodec<V>::Write(std::invoke(get, obj), out, depth);
            },
            nullptr,
            [get](const T& obj, JsonWriter& out, int depth) {
                json_detail::WriteText<V>(std::invoke(get, obj), out, depth);
            });
    }

    template <class B>
    JsonMembers& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        for (const auto& m : JsonDescription<B>().members()) {
            std::function<void(const Json&, T&, const JsonPath&)> read;
            if (m.read)
                read = [r = m.read](const Json& in, T& obj, const JsonPath& at) {
                    r(in, static_cast<B&>(obj), at);
                };
            Add(
                m.name,
                [w = m.write](const T& obj, Json& out, int depth) {
                    w(static_cast<const B&>(obj), out, depth);
                },
                std::move(read),
                [w = m.writeText](const T& obj, JsonWriter& out, int depth) {
                    w(static_cast<const B&>(obj), out, depth);
                });
        }
        return *this;
    }

    const std::vector<Member>& members() const { return members_; }
    // When every member is a plain field: the room its keys and numbers take, written as one
    // JsonWriter::Block (texts make their own room). Else 0.
    std::size_t PlainRoom() const { return notPlain_ == 0 ? plainRoom_ : 0; }
    const Member* Find(std::string_view name) const {
        for (const auto& m : members_)
            if (m.name == name) return &m;
        return nullptr;
    }

private:
    JsonMembers& Add(std::string_view name, std::function<void(const T&, Json&, int)> write,
                     std::function<void(const Json&, T&, const JsonPath&)> read,
                     std::function<void(const T&, JsonWriter&, int)> writeText) {
        if (name == "$type" || Find(name))
            throw std::logic_error("JSON member \"" + std::string(name) + "\" of " +
                                   json_detail::TypeName(typeid(T)) + " declared twice");
        members_.push_back({std::string(name),
                            std::move(write),
                            std::move(read),
                            std::move(writeText),
                            JsonWriter::PrintedName(name),
                            {}});
        ++notPlain_;
        plainRoom_ += JsonWriter::Block::KeyRoom(members_.back().printedName);
        return *this;
    }

    std::vector<Member> members_;
    std::size_t notPlain_ = 0;
    std::size_t plainRoom_ = 0;
};

namespace json_detail {
// Out of line, so that what each record's writing calls is only the check that it is built.
template <class T>
[[gnu::noinline]] JsonMembers<T> BuildDescription() {
    JsonMembers<T> m;
    T::DescribeJson(m);
    return m;
}
}  // namespace json_detail

// Built once, on first use.
template <class T>
const JsonMembers<T>& JsonDescription() {
    static_assert(JsonDescribed<T>, "the class has no static DescribeJson(JsonMembers<T>&)");
    static const JsonMembers<T> description = json_detail::BuildDescription<T>();
    return description;
}

namespace json_detail {

// Appends the members to an object that may already hold "$type".
template <JsonDescribed T>
void WriteMembers(const T& value, Json& out, int depth) {
    CheckWriteDepth(depth);
    if (!out.is_object()) out = Json::object();
    for (const auto& m : JsonDescription<T>().members()) {
        Json element;
        m.write(value, element, depth + 1);
        out[m.name] = std::move(element);
    }
}

// One member's key and value through `to`: the writer, or a block of it. Only a record whose
// members are all plain fields is written through a block, so a block never takes the last case.
// Inlined: a block kept in registers through a record is what makes it cheap.
template <class T, class To>
[[gnu::always_inline]] inline void WriteMemberText(const typename JsonMembers<T>::Member& m,
                                                   const T& value, To& to, JsonWriter& out,
                                                   int depth) {
    to.Key(m.printedName);
    switch (m.plain.index()) {
        case 1:
            to.String(value.*(*std::get_if<1>(&m.plain)));
            break;
        case 2:
            to.Integer(value.*(*std::get_if<2>(&m.plain)));
            break;
        case 3:
            to.Bool(value.*(*std::get_if<3>(&m.plain)));
            break;
        default:
            m.writeText(value, out, depth + 1);
            break;
    }
}

// The members' text, into an object already opened (and perhaps holding "$type"). Member names
// are distinct (declaring one twice throws), so each is written once, in declared order, as the
// document would hold them.
template <JsonDescribed T>
void WriteMembersText(const T& value, JsonWriter& out, int depth) {
    CheckWriteDepth(depth);
    const auto& description = JsonDescription<T>();
    if (std::size_t room = description.PlainRoom()) {
        // A record of plain fields (a level's, most of a table): one check of the room.
        JsonWriter::Block block(out, room);
        for (const auto& m : description.members()) WriteMemberText(m, value, block, out, depth);
        return;
    }
    for (const auto& m : description.members()) WriteMemberText(m, value, out, out, depth);
}

// Members in the order of the text; unknown ones, read-only ones and "$type" are skipped.
template <JsonDescribed T>
void ReadMembers(const Json& in, T& value, const JsonPath& at) {
    CheckReadDepth(at);
    if (!in.is_object()) WrongKind(at, "an object", in);
    const auto& description = JsonDescription<T>();
    for (auto it = in.begin(); it != in.end(); ++it) {
        const auto* m = description.Find(it.key());
        if (m && m->read) m->read(it.value(), value, at.Member(m->name));
    }
}

}  // namespace json_detail

#define ENGINE_JSON_FIELD_ENTRY(Class, field) m.Field(#field, &Class::field);
#define ENGINE_JSON_FIELDS(Class, ...)                                           \
    static void DescribeJson([[maybe_unused]] ::engine::JsonMembers<Class>& m) { \
        ENGINE_FOR_EACH(ENGINE_JSON_FIELD_ENTRY, Class, __VA_ARGS__)             \
    }

}  // namespace engine

// Members are declared where only this header may be seen; the forms of described classes and
// of pointers must be visible there too. JsonTypes.h includes Json.h itself once its table is
// declared (Json.h needs that table).
#ifndef ENGINE_JSON_TYPES_PENDING
#include "engine/data/Json.h"
#endif
