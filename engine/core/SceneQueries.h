/*
 * Finds components by type by walking the loaded scenes in order, then each scene's root objects,
 * then what lies under each root; one search gathers every match, the other stops at the first.
 */
#pragma once
// Searches over the loaded scenes.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    // Holds plain pointers, so the caller owns none of the components.
    std::vector<T*> out;
    for (Scene* s : Engine::Current().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Scene* s : Engine::Current().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace engine
