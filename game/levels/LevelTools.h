#pragma once
// Tools a level's author runs by hand while building a level (knotwise-level runs them over a
// level file); the game never calls them and they do nothing on their own.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/levels/HintNodes.h"

// Numbers the RemoveListHint nodes below a root 0, 1, 2... in tree order: siblings top to
// bottom, each object before its descendants; the root itself is not looked at. The field is
// found by its name ("index") through the type registry. Logs "Completed!" when done.
class FindAndSetRemoveHintList : public engine::Behaviour {
public:
    static constexpr const char* kIndexField = "index";

    void Set(engine::Transform* root);
    // Appends the first RemoveListHint of every object below root, in tree order.
    static void GetHints(engine::Transform* root, std::vector<RemoveListHint*>& list);

    KW_REFLECT(FindAndSetRemoveHintList, engine::Behaviour)
};

// The same for RemoveActionListHint and its "indexToRemove".
class FindAndSetRemoveActionHintList : public engine::Behaviour {
public:
    static constexpr const char* kIndexField = "indexToRemove";

    void Set(engine::Transform* root);
    static void GetHints(engine::Transform* root, std::vector<RemoveActionListHint*>& list);

    KW_REFLECT(FindAndSetRemoveActionHintList, engine::Behaviour)
};

// Lays out copies of `prefab` under this object in a row: copy i (from 1) is named
// "<prefab's name>_<i + 1>" (the template counts as the first) and placed at the template's
// local position plus `step` times i. Nothing is removed first: a second call adds another row.
class GenerateTransform : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;
    engine::Vector3 step;
    int numberOfGameObjects = 0;

    // The copies made, in order; none without a prefab (logged).
    std::vector<engine::GameObject*> Generate();

    KW_REFLECT(GenerateTransform, engine::Behaviour, prefab, step, numberOfGameObjects)
};
