/*
 * Keeps one process-wide table from type to service, shared by static template methods. Registry
 * stores the service as an IService, with a weak handle beside it when it is also an engine
 * object, and Get casts the entry back. The key is exactly the template argument, so Get and Has
 * must name the same type that Registry was called with, not a base or derived class of it.
 */
#pragma once
// The presentation services (audio, localization), by interface type. The first registration
// stays; a later one only warns. A service that was a scene object and has since been destroyed
// is replaced by the next registration.

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessTables.h"
#include "game/core/IService.h"
#include "game/core/TypeName.h"

// Being a std::out_of_range, it is also caught by handlers for that type or for std::exception.
class ServiceNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class ServiceLocator {
public:
    template <class T>
    static void Registry(std::shared_ptr<T> service) {
        static_assert(std::is_base_of_v<IService, T>);
        auto& table = Services();
        auto it = table.find(typeid(T));
        if (it != table.end()) {
            if (Alive(it->second)) {
                engine::Log::Warning("Service of type " + ShortTypeName<T>() +
                                     " is already registered");
                return;
            }
            // The dead entry has to go first, because emplace leaves an existing key untouched.
            table.erase(it);
        }
        Entry e{std::static_pointer_cast<IService>(service), {}, false};
        // Whether the service is an engine object is found from its run-time type, since T may be
        // an interface that says nothing about it.
        if (auto* o = dynamic_cast<const engine::Object*>(service.get())) {
            e.object = o->weak_from_this();
            e.isObject = true;
        }
        table.emplace(typeid(T), std::move(e));
    }

    template <class T>
    static std::shared_ptr<T> Get() {
        static_assert(std::is_base_of_v<IService, T>);
        auto& table = Services();
        auto it = table.find(typeid(T));
        if (it == table.end())
            throw ServiceNotFoundException("Service of type " + ShortTypeName<T>() +
                                           " is not found");
        // The static cast relies on Registry<T> being the only writer of the entry under
        // typeid(T), so the stored pointer did start out as a T.
        return std::static_pointer_cast<T>(it->second.service);
    }

    template <class T>
    static bool Has() {
        return Services().count(typeid(T)) > 0;
    }

    static void Clear() { Services().clear(); }

private:
    struct Entry {
        std::shared_ptr<IService> service;
        std::weak_ptr<const engine::Object> object;
        bool isObject;  // the service is a scene object, which can be destroyed
    };
    // The entry's own shared_ptr can keep a destroyed object's memory in place, so a successful
    // lock is not enough and IsDestroyed is asked too.
    static bool Alive(const Entry& e) {
        if (!e.isObject) return true;
        auto o = e.object.lock();
        return o && !o->IsDestroyed();
    }
    // Built on first use, so a registration made during static initialisation finds the table
    // ready. The 10 is a starting bucket count, not a limit.
    static std::unordered_map<std::type_index, Entry>& Services() {
        static std::unordered_map<std::type_index, Entry> table(10);
        return table;
    }
};

// As an inline variable it is initialised once for the whole program, however many sources include
// this header, so the clearing callback is registered once.
inline const bool kServiceLocatorTable =
    engine::RegisterProcessTable([] { ServiceLocator::Clear(); });
