#pragma once

#include <memory>
#include <span>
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
    const ComponentList& components() const { return components_; }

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
    // The component as a T, or null: what dynamic_cast answers, asked once per class of component
    // and remembered by its traits' type index.
    template <class T>
    static T* As(Component* c);
    template <class T>
    T* FirstInSubtree(bool includeInactive) const;
    template <class T>
    void AllInSubtree(bool includeInactive, std::vector<T*>& out) const;
    void AttachComponent(const std::shared_ptr<Component>& c, const ComponentTraits& traits);
    void ReplaceTransformWith(std::shared_ptr<Transform> t, const ComponentTraits& traits);
    // Under the parent, or a root of the active scene; activates it.
    static GameObject* Place(const std::shared_ptr<GameObject>& go, Transform* parent,
                             bool worldPositionStays);
    void RefreshActivity();  // recomputes activeInHierarchy for this subtree and runs callbacks
    static void RefreshActivityOf(std::span<GameObject* const> roots);
    // Keeps an owner that is being dropped until the activation callbacks running now are done
    // (dropped at once when none run).
    static void ReleaseAfterActivation(std::shared_ptr<Object> owner);
    static void RunActivation(const std::vector<GameObject*>& changed, bool target);
    void FlipActivity(bool parentActive, std::vector<GameObject*>& changed);
    bool ParentActive() const;
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;
    // What CloneTree will copy: objects, and objects plus components.
    static void CountTree(const GameObject* src, size_t& objects, size_t& entries);
    // Copies src's tree, listing every object made in `made`.
    static std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map,
                                                 std::vector<GameObject*>& made);
    // Copies each original's tree into roots[i].
    static void CloneTrees(std::span<const GameObject* const> originals,
                           std::shared_ptr<GameObject>* roots);

    ComponentList components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Destroyed and still in its parent's or scene's list until the destruction pass ends.
    bool leaving_ = false;
    bool childLeft_ = false;  // a child of this object is leaving_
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

namespace detail {
// Per looked-up type T, by component type index: -1 not known yet, 0 not a T, 1 a T.
template <class T>
inline std::vector<signed char> g_componentIsA;
}  // namespace detail

template <class T>
T* GameObject::As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
        const ComponentTraits* traits = c->traits_;
        if (!traits || traits->typeIndex < 0) return dynamic_cast<T*>(c);
        auto& known = detail::g_componentIsA<T>;
        const size_t index = static_cast<size_t>(traits->typeIndex);
        if (index >= known.size()) known.resize(index + 1, -1);
        if (known[index] < 0) known[index] = dynamic_cast<T*>(c) != nullptr;
        return known[index] ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = As<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
}

// Depth first, parent before children, in sibling order: the order CollectSubtree lists.
template <class T>
T* GameObject::FirstInSubtree(bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : transform_->children_)
        if (T* t = child->template FirstInSubtree<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::AllInSubtree(bool includeInactive, std::vector<T*>& out) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = As<T>(c.get())) out.push_back(t);
    for (auto& child : transform_->children_) child->AllInSubtree(includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FirstInSubtree<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AllInSubtree(includeInactive, out);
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
