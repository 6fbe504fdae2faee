/*
 * Walks the objects below a transform to gather components of one type, writes running numbers
 * into one of their fields through reflection, and separately spawns a row of prefab copies. Both
 * Set methods go through Number, which gathers with the same Collect walk that GetHints uses, so a
 * hint's number equals its position in a list that GetHints fills from empty. Generate shares
 * nothing with the numbering: it works from its own prefab, step and count.
 */
#include "game/levels/LevelTools.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/Format.h"

namespace {

// Appends without clearing, so entries already in the list stay in front. A child is pushed before
// its own children are visited: with A holding B, and C beside A, the order is A, B, C.
template <class T>
void Collect(engine::Transform* root, std::vector<T*>& list) {
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (T* found = child->gameObject()->GetComponent<T>()) list.push_back(found);
        Collect(child, list);
    }
}

// The field by its name, as the class is registered; a class left out of the registry is read
// from its own description.
template <class T>
void Number(engine::Transform* root, const char* fieldName) {
    if (!root) {
        engine::Log::Error(std::string(T::KwStaticType().name()) +
                           " numbering was given no root; nothing is numbered");
        return;
    }
    std::vector<T*> list;
    Collect(root, list);
    const engine::TypeInfo* type =
        engine::TypeRegistry::Instance().Find(std::type_index(typeid(T)));
    if (!type) type = &T::KwStaticType();
    if (const engine::FieldInfo* field = type->FindField(fieldName)) {
        engine::ReadContext ctx(root->gameObject()->name, nullptr);
        // The number is handed over as JSON because the field is written by its own reader, not
        // assigned directly. Running Set again restarts at 0 and overwrites the old numbers.
        for (size_t i = 0; i < list.size(); ++i)
            field->read(static_cast<engine::Object*>(list[i]), engine::Json(static_cast<int>(i)),
                        ctx);
    }
    engine::Log::Info("Completed!");
}

}  // namespace

void FindAndSetRemoveHintList::Set(engine::Transform* root) {
    Number<RemoveListHint>(root, kIndexField);
}

void FindAndSetRemoveHintList::GetHints(engine::Transform* root,
                                        std::vector<RemoveListHint*>& list) {
    Collect(root, list);
}

void FindAndSetRemoveActionHintList::Set(engine::Transform* root) {
    Number<RemoveActionListHint>(root, kIndexField);
}

void FindAndSetRemoveActionHintList::GetHints(engine::Transform* root,
                                              std::vector<RemoveActionListHint*>& list) {
    Collect(root, list);
}

std::vector<engine::GameObject*> GenerateTransform::Generate() {
    std::vector<engine::GameObject*> made;
    engine::GameObject* original = prefab.get_or_null();
    if (!original) {
        engine::Log::Error("GenerateTransform on " + gameObject()->name +
                           " has no prefab; nothing is made");
        return made;
    }
    const engine::Vector3 p = original->transform()->localPosition();
    // With a prefab named Box at x = 2, a step of x = 3 and a count of 2, this makes Box_2 at x =
    // 5 and Box_3 at x = 8. A count of zero or less makes nothing.
    for (int i = 1; i <= numberOfGameObjects; ++i) {
        engine::GameObject* copy = engine::GameObject::Instantiate(original, transform());
        copy->name = engine::Format("{0}_{1}", original->name, i + 1);
        copy->transform()->SetLocalPosition(p + step * static_cast<float>(i));
        made.push_back(copy);
    }
    return made;
}
