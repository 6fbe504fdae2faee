#pragma once
// The page registry: one page per concrete type, found among the direct children of the
// manager's object. The game manager calls Init, registers the services, InjectDependencies,
// awaits InitPages, and only then shows the first page.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class UIManager : public engine::Behaviour {
public:
    // The manager every part of the game uses; claimed by the first manager whose Init runs and
    // kept while it lives.
    static inline engine::Ref<UIManager> Instance;

    // Claims Instance when it holds no live manager, and registers the pages of the direct
    // children in sibling order (a second page of a type already registered is ignored).
    void Init();
    // Gives every registered page its injected services, in registration order.
    void InjectDependencies();
    // Initialises every registered page, one after another; the first failure ends it.
    engine::Task<> InitPages();

    // The page registered under exactly T; throws std::invalid_argument
    // "Can not found page of type {0}" otherwise.
    template <class T>
    T* GetPage() const {
        if (UIPage* page = Find(typeid(T))) return static_cast<T*>(page);
        ThrowMissing(typeid(T));
    }

    // The page registered under exactly T, or null.
    template <class T>
    T* FindPage() const {
        return static_cast<T*>(Find(typeid(T)));
    }

    // Registers the first T found on the manager's object or below it, inactive ones included,
    // depth first; null when there is none.
    template <class T>
    T* AddPage() {
        T* page = gameObject()->GetComponentInChildren<T>(true);
        if (page) Register(typeid(T), page);
        return page;
    }

    // The registered pages in registration order.
    std::vector<UIPage*> Pages() const;

    KW_REFLECT(UIManager, engine::Behaviour)

private:
    struct Entry {
        std::type_index type;
        engine::Ref<UIPage> page;
    };
    UIPage* Find(std::type_index type) const;
    // False when the type is already registered.
    bool Register(std::type_index type, UIPage* page);
    [[noreturn]] static void ThrowMissing(std::type_index type);

    std::vector<Entry> pages_;
};
