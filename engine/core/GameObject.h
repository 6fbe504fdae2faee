#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates a root object in the active scene (or under a parent), active.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Creates an object that belongs to no scene: it never wakes. Prefabs loaded from files
    // are kept like this; Instantiate brings copies into the scene.
    static std::shared_ptr<GameObject> CreateDetached(const std::string& name = "GameObject");

    // Copies a tree with its components and their field values; references inside the tree point
    // into the copy.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // The copy is kept out of every scene (for building prefabs in code).
    static std::shared_ptr<GameObject> CloneDetached(const GameObject* original);
    static std::vector<std::shared_ptr<GameObject>> CloneDetached(
        const std::vector<const GameObject*>& originals);
    // Copies several trees at once (the roots of a scene file) into the active scene: references
    // between them point into the copies, and they wake together, in execution order.
    static std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals);

    // Moves a root object to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // Finds the first active component of the type in the loaded scenes.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    static GameObject* Find(const std::string& name);

    explicit GameObject(const std::string& name);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31
    // Told after an object's layer changes: the 2D physics world files colliders by layer.
    static void SetLayerWatcher(void (*watcher)(GameObject&)) { layerWatcher_ = watcher; }
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds an already made component (the asset loader uses it).
    Component* AddComponentInstance(std::shared_ptr<Component> component,
                                    const ComponentTraits& traits);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Replaces the transform by one of a derived kind (a RectTransform), keeping its values and
    // its place in the hierarchy.
    template <class T>
    T* ReplaceTransform();

protected:
    void RunDestroy() override;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Component;
    void AttachComponent(const std::shared_ptr<Component>& c, const ComponentTraits& traits);
    void ReplaceTransformWith(std::shared_ptr<Transform> t, const ComponentTraits& traits);
    // Under the parent, or a root of the active scene; activates it.
    static GameObject* Place(const std::shared_ptr<GameObject>& go, Transform* parent,
                             bool worldPositionStays);
    void RefreshActivity();  // recomputes activeInHierarchy for this subtree and runs callbacks
    static void RefreshActivityOf(const std::vector<GameObject*>& roots);
    static void RunActivation(const std::vector<GameObject*>& changed, bool target);
    void FlipActivity(bool parentActive, std::vector<GameObject*>& changed);
    bool ParentActive() const;
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;
    static std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map,
                                                 std::vector<std::shared_ptr<GameObject>>& keep);

    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    static inline void (*layerWatcher_)(GameObject&) = nullptr;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        return ReplaceTransform<T>();
    } else {
        auto c = std::allocate_shared<T>(ComponentAllocator<T>(), std::forward<Args>(args)...);
        AttachComponent(c, TraitsOf<T>());
        return c.get();
    }
}

template <class T>
T* GameObject::ReplaceTransform() {
    if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    auto t = std::make_shared<T>();
    ReplaceTransformWith(t, TraitsOf<T>());
    return t.get();
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, includeInactive);
    for (auto* go : all)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, includeInactive);
    std::vector<T*> out;
    for (auto* go : all)
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine

#include "engine/core/SceneQueries.h"
