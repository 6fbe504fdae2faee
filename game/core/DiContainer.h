#pragma once
// The table of the persistent game-state services (saver, currencies, levels, quests), by the
// type they were registered under.

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "game/core/TypeName.h"

class DiContainer {
public:
    // Adds the instance under T, the declared type (ISaver, not PlayerPrefsSaver). A second
    // registration of a type fails and keeps the first, unless the first was a scene object that
    // has since been destroyed: then the new one replaces it.
    template <class T>
    static void Register(std::shared_ptr<T> instance) {
        auto& table = Dependencies();
        auto it = table.find(typeid(T));
        if (it != table.end()) {
            if (it->second.alive())
                throw std::invalid_argument(
                    "An item with the same key has already been added. Key: " + ShortTypeName<T>());
            table.erase(it);
        }
        table.emplace(typeid(T), Entry::Of(std::move(instance)));
    }

    // The object registered under exactly that type; fails for a type never registered.
    static std::shared_ptr<void> Resolve(std::type_index type);

    template <class T>
    static std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(Resolve(typeid(T)));
    }

    static bool Has(std::type_index type);
    // Empties the table (tests, and a fresh start of the game in one process).
    static void Clear();

private:
    struct Entry {
        std::shared_ptr<void> object;
        std::function<bool()> alive;
        template <class T>
        static Entry Of(std::shared_ptr<T> p) {
            Entry e;
            const engine::Object* asObject = nullptr;
            if constexpr (std::is_polymorphic_v<T>)
                asObject = dynamic_cast<const engine::Object*>(p.get());
            if (asObject) {
                std::weak_ptr<const engine::Object> weak = asObject->weak_from_this();
                e.alive = [weak, asObject] { return !weak.expired() && !asObject->IsDestroyed(); };
            } else {
                e.alive = [] { return true; };
            }
            e.object = std::move(p);
            return e;
        }
    };
    static std::unordered_map<std::type_index, Entry>& Dependencies();
};
