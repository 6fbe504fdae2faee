#pragma once
// Base of the components that receive dependencies from the DiContainer. A class marks the fields
// to fill with KW_INJECT; ResolveDependency fills every marked field of the object's class and of
// its bases by the field's declared type, in one pass.
//
//     class UIPageWin : public UIPage {
//         std::shared_ptr<ISaver> saver;
//         std::shared_ptr<LevelRepository> levelRepository;
//         KW_INJECT(UIPage, saver, levelRepository)
//     };

#include <memory>

#include "engine/core/Component.h"
#include "game/core/DiContainer.h"

class Injection {
public:
    template <class T>
    void Field(std::shared_ptr<T>& field) {
        field = DiContainer::Resolve<T>();
    }
    template <class... T>
    void Fields(std::shared_ptr<T>&... fields) {
        (Field(fields), ...);
    }
};

class DiBehaviour : public engine::Behaviour {
public:
    void ResolveDependency() {
        Injection injection;
        CollectInjections(injection);
    }

protected:
    virtual void CollectInjections(Injection&) {}
};

// Marks fields for injection; Base is the direct base class (its marked fields come first).
#define KW_INJECT(Base, ...)                                 \
protected:                                                   \
    void CollectInjections(Injection& injection_) override { \
        Base::CollectInjections(injection_);                 \
        injection_.Fields(__VA_ARGS__);                      \
    }                                                        \
                                                             \
private:
