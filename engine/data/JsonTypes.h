#pragma once
// The closed table of classes that a "$type" member may name. A value whose class differs from
// the type declared for it is written with "$type" first: the class's full name, a comma, a
// space and its module name ("Game.DailyQuest.QuestProgression, Game"). Reading resolves the
// name only here, and only to a class registered as a kind of the declared type.
//
//     JsonTypes::Register<QuestProgression, IQuestProgression>("Game.QuestProgression", "Game");
//
// Registration is for start-up (main thread); the names must stay stable, saved texts hold them.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#define ENGINE_JSON_TYPES_PENDING
#include "engine/data/JsonMembers.h"

namespace engine {

class JsonTypes {
public:
    // One class as a kind of Base.
    template <class Base>
    struct Entry {
        std::string name;
        std::type_index type;
        std::shared_ptr<Base> (*create)();
        void (*write)(const Base&, Json&, int depth);
        void (*read)(const Json&, Base&, const JsonPath&);
        // The members as text, into an object already opened.
        void (*writeText)(const Base&, JsonWriter&, int depth);
    };

    // Registers Derived under the name as a kind of itself and of each of Bases. Throws
    // std::logic_error when the name or the class is already registered otherwise.
    template <class Derived, class... Bases>
    static void Register(std::string_view fullName, std::string_view module) {
        static_assert(JsonDescribed<Derived>, "the class has no DescribeJson");
        static_assert(std::is_default_constructible_v<Derived> && !std::is_abstract_v<Derived>);
        static_assert((std::is_base_of_v<Bases, Derived> && ...), "not a base class");
        std::string name = std::string(fullName) + ", " + std::string(module);
        Claim(name, typeid(Derived));
        AddTo<Derived, Derived>(name);
        (AddTo<Derived, Bases>(name), ...);
    }

    template <class Base>
    static const Entry<Base>* FindByName(std::string_view name) {
        for (const auto& e : Table<Base>())
            if (e.name == name) return &e;
        return nullptr;
    }
    template <class Base>
    static const Entry<Base>* FindByType(std::type_index type) {
        for (const auto& e : Table<Base>())
            if (e.type == type) return &e;
        return nullptr;
    }
    // Whether any class has this name (to tell "unknown" from "not a kind of" in errors).
    static bool IsRegisteredName(std::string_view name);

private:
    static void Claim(const std::string& name, std::type_index type);

    template <class Base>
    static std::vector<Entry<Base>>& Table() {
        static std::vector<Entry<Base>> table;
        return table;
    }

    template <class Derived, class Base>
    static const Derived& As(const Base& b) {
        if constexpr (std::is_same_v<Base, Derived>)
            return b;
        else
            return dynamic_cast<const Derived&>(b);
    }
    template <class Derived, class Base>
    static Derived& As(Base& b) {
        if constexpr (std::is_same_v<Base, Derived>)
            return b;
        else
            return dynamic_cast<Derived&>(b);
    }

    template <class Derived, class Base>
    static void AddTo(const std::string& name) {
        if (FindByType<Base>(typeid(Derived))) return;
        Table<Base>().push_back(
            Entry<Base>{name, typeid(Derived),
                        []() -> std::shared_ptr<Base> { return std::make_shared<Derived>(); },
                        [](const Base& b, Json& out, int depth) {
                            json_detail::WriteMembers(As<Derived>(b), out, depth);
                        },
                        [](const Json& in, Base& b, const JsonPath& at) {
                            json_detail::ReadMembers(in, As<Derived>(b), at);
                        },
                        [](const Base& b, JsonWriter& out, int depth) {
                            json_detail::WriteMembersText(As<Derived>(b), out, depth);
                        }});
    }
};

}  // namespace engine

#undef ENGINE_JSON_TYPES_PENDING
#include "engine/data/Json.h"
