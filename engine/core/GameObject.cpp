#include "engine/core/GameObject.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/core/ActivityVersion.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/HierarchyOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchList.h"

namespace engine {

namespace {
// Objects come from slabs as components do: making and freeing many costs the heap nothing.
std::shared_ptr<GameObject> MakeObject(const std::string& name) {
    return std::allocate_shared<GameObject>(ComponentAllocator<GameObject>(), name);
}
}  // namespace

GameObject::GameObject(const std::string& n) {
    name = n;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Place(const std::shared_ptr<GameObject>& go, Transform* parent,
                              bool worldPositionStays) {
    if (parent) {
        go->transform_->SetParent(parent, worldPositionStays);
    } else {
        Scene& s = Engine::Current().activeScene();
        go->scene_ = &s;
        s.roots_.push_back(go);
        go->RefreshActivity();
    }
    return go.get();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Place(CreateDetached(name), parent, false);
}

std::shared_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    auto go = MakeObject(name);
    auto t = std::make_shared<Transform>();
    go->AttachComponent(t, TraitsOf<Transform>());
    return go;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_ && g->transform_->parent()) g = g->transform_->parent()->gameObject();
    return g->scene_;
}

bool GameObject::ParentActive() const {
    if (Transform* p = transform_->parent()) return p->gameObject()->activeInHierarchy_;
    return scene_ != nullptr && scene_->isLoaded();
}

void GameObject::SetActive(bool value) {
    CheckMainThread("an object's active flag");
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActivity();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer must be in 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    if (layerWatcher_) layerWatcher_(*this);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (IsDestroyed()) return;
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (auto& c : transform_->children_) c->CollectSubtree(out, includeInactive);
}

// Collects in depth-first order every object whose effective activity changes, setting the flag
// as it goes so that callbacks already see the final state of the whole subtree.
void GameObject::FlipActivity(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = !IsDestroyed() && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;  // this subtree already agrees
    activeInHierarchy_ = now;
    ActivityChanged();
    changed.push_back(this);
    for (auto& child : transform_->children_) child->FlipActivity(now, changed);
}

void GameObject::RefreshActivity() {
    GameObject* self = this;
    RefreshActivityOf(std::span<GameObject* const>(&self, 1));
}

void GameObject::RefreshActivityOf(std::span<GameObject* const> roots) {
    // Flip every tree first, then call the components of all of them in one order: across the
    // trees, a lower execution order wakes first.
    ScratchList<GameObject*> changedOn, changedOff;
    for (GameObject* root : roots) {
        bool target = !root->IsDestroyed() && root->activeSelf_ && root->ParentActive();
        if (target == root->activeInHierarchy_) continue;
        root->FlipActivity(root->ParentActive(), target ? *changedOn : *changedOff);
    }
    RunActivation(*changedOff, false);
    RunActivation(*changedOn, true);
}

namespace {
// While activation callbacks run, owners of objects and components that would be dropped (a
// callback destroys or replaces them) are held here, so the activation's plain pointers stay
// valid without holding a reference per component.
int g_activating = 0;
std::vector<std::shared_ptr<Object>>& Parked() {
    static auto* parked = new std::vector<std::shared_ptr<Object>>();
    return *parked;
}
struct ActivationScope {
    ActivationScope() { ++g_activating; }
    ~ActivationScope() {
        if (--g_activating > 0) return;
        std::vector<std::shared_ptr<Object>> dropped;
        dropped.swap(Parked());
        // Freed here, outside the activation; a destructor may park more.
    }
};
}  // namespace

void GameObject::ReleaseAfterActivation(std::shared_ptr<Object> owner) {
    if (g_activating > 0 && owner) Parked().push_back(std::move(owner));
}

void GameObject::RunActivation(const std::vector<GameObject*>& changed, bool target) {
    if (changed.empty()) return;
    ActivationScope scope;
    // Each component's order is asked once; equal orders keep their depth-first order.
    struct Call {
        int order;
        Component* c;
    };
    size_t total = 0;
    for (auto* g : changed) total += g->components_.size();
    ScratchList<Call> callList;
    std::vector<Call>& calls = *callList;
    calls.reserve(total);
    bool ordered = true;
    for (auto* g : changed)
        for (auto& c : g->components_) {
            const int order = c->ExecutionOrder();
            if (!calls.empty() && order < calls.back().order) ordered = false;
            calls.push_back({order, c.get()});
        }
    if (!ordered)
        std::stable_sort(calls.begin(), calls.end(),
                         [](const Call& a, const Call& b) { return a.order < b.order; });

    Engine& e = Engine::Current();
    if (target) {
        for (const Call& call : calls) {
            Component* c = call.c;
            GameObject* g = c->gameObject_;
            if (c->IsDestroyed() || !g || !g->activeInHierarchy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                detail::RunCallback(*c, "Awake", [c] { c->Awake(); });
            }
            if (!c->IsDestroyed() && g->activeInHierarchy_ && c->isEnabledSelf() &&
                !c->enabledCalled_)
                e.EnableComponent(c);
        }
    } else {
        for (const Call& call : calls)
            if (call.c->enabledCalled_) e.DisableComponent(call.c);
    }
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& c,
                                 const ComponentTraits& traits) {
    c->gameObject_ = this;
    c->traits_ = &traits;
    components_.push_back(c);
    ActivityChanged();
    if (!transform_) transform_ = dynamic_cast<Transform*>(c.get());
    if (activeInHierarchy_) {
        c->awoken_ = true;
        detail::RunCallback(*c, "Awake", [&c] { c->Awake(); });
        if (!c->IsDestroyed() && activeInHierarchy_ && c->isEnabledSelf() && !c->enabledCalled_)
            Engine::Current().EnableComponent(c.get());
    }
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component,
                                            const ComponentTraits& traits) {
    if (auto t = std::dynamic_pointer_cast<Transform>(component)) {
        ReplaceTransformWith(t, traits);
        return t.get();
    }
    Component* raw = component.get();
    AttachComponent(component, traits);
    return raw;
}

void GameObject::ReplaceTransformWith(std::shared_ptr<Transform> t, const ComponentTraits& traits) {
    Transform* old = transform_;
    std::shared_ptr<Component> keepOld;
    t->gameObject_ = this;
    t->traits_ = &traits;
    if (old) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
        t->parent_ = old->parent();
        t->children_ = std::move(old->children_);
        for (auto& child : t->children_) child->transform_->parent_ = t.get();
        for (auto& c : components_)
            if (c.get() == old) {
                keepOld = c;  // the list held the last owner of the old transform
                c = t;
            }
    } else {
        components_.insert(components_.begin(), t);
    }
    transform_ = t.get();
    if (old) {
        old->MarkDestroyed();
        ActivityChanged();
    }
    t->awoken_ = activeInHierarchy_;
    if (activeInHierarchy_) detail::RunCallback(*t, "Awake", [&t] { t->Awake(); });
    if (old) t->ReplacedFrom(*old);
    // Enabled as an attached one is, so it hears the object switched off.
    if (activeInHierarchy_ && !t->IsDestroyed()) Engine::Current().EnableComponent(t.get());
    t->OnTransformChanged();
    if (old) old->EndLifetime();
    ReleaseAfterActivation(std::move(keepOld));
}

std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject* src, CloneMap& map,
                                                  std::vector<GameObject*>& made) {
    auto go = MakeObject(src->name);
    made.push_back(go.get());
    go->activeSelf_ = src->activeSelf_;
    go->layer_ = src->layer_;
    go->tag = src->tag;
    map.Add(src, go.get());
    go->components_.reserve(src->components_.size());
    for (auto& c : src->components_) {
        if (c->IsDestroyed()) continue;
        std::shared_ptr<Component> copy = c->traits_->clone(*c);
        copy->gameObject_ = go.get();
        copy->traits_ = &c->traits();
        go->components_.push_back(copy);
        if (c.get() == src->transform_) go->transform_ = static_cast<Transform*>(copy.get());
        map.Add(c.get(), copy.get());
    }
    go->transform_->children_.reserve(src->transform_->children_.size());
    for (auto& child : src->transform_->children_) {
        if (child->IsDestroyed()) continue;
        auto cc = CloneTree(child.get(), map, made);
        cc->transform_->parent_ = go->transform_;
        go->transform_->children_.push_back(std::move(cc));
    }
    return go;
}

void GameObject::CountTree(const GameObject* src, size_t& objects, size_t& entries) {
    ++objects;
    entries += 1 + src->components_.size();
    for (auto& child : src->transform_->children_)
        if (!child->IsDestroyed()) CountTree(child.get(), objects, entries);
}

void GameObject::CloneTrees(std::span<const GameObject* const> originals,
                            std::shared_ptr<GameObject>* roots) {
    size_t objects = 0, entries = 0;
    for (const GameObject* original : originals) {
        if (!original || original->IsDestroyed())
            throw MissingReferenceException(
                "The object you want to instantiate is null or destroyed.");
        CountTree(original, objects, entries);
    }
    CloneMap map;
    map.Reserve(entries);
    ScratchList<GameObject*> madeList;
    std::vector<GameObject*>& made = *madeList;
    made.reserve(objects);
    for (const GameObject* original : originals) *roots++ = CloneTree(original, map, made);
    // One map for every tree: references between the trees point into the copies too.
    for (GameObject* g : made)
        for (auto& c : g->components_) c->RemapReferences(map);
}

std::shared_ptr<GameObject> GameObject::CloneDetached(const GameObject* original) {
    std::shared_ptr<GameObject> root;
    CloneTrees(std::span<const GameObject* const>(&original, 1), &root);
    return root;
}

std::vector<std::shared_ptr<GameObject>> GameObject::CloneDetached(
    const std::vector<const GameObject*>& originals) {
    std::vector<std::shared_ptr<GameObject>> roots(originals.size());
    CloneTrees(originals, roots.data());
    return roots;
}

std::vector<GameObject*> GameObject::InstantiateAll(
    const std::vector<const GameObject*>& originals) {
    auto copies = CloneDetached(originals);
    Scene& s = Engine::Current().activeScene();
    std::vector<GameObject*> out;
    for (auto& copy : copies) {
        copy->scene_ = &s;
        s.roots_.push_back(copy);
        out.push_back(copy.get());
    }
    RefreshActivityOf(out);
    return out;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent,
                                    bool worldPositionStays) {
    return Place(CloneDetached(original), parent, worldPositionStays);
}

GameObject* GameObject::Instantiate(const GameObject* original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent) {
    auto copy = CloneDetached(original);
    // Place before activation so Awake already sees the final pose.
    copy->transform_->SetLocalPosition(position);
    copy->transform_->SetLocalRotation(rotation);
    return Place(copy, parent, true);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform_->root()->gameObject();
    if (root != obj)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root.");
    Scene& keepScene = Engine::Current().dontDestroyScene();
    Scene* from = root->scene_;
    if (from == &keepScene) return;
    std::shared_ptr<GameObject> keep;
    if (from) {
        auto& list = from->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == root; });
        if (it != list.end()) {
            keep = *it;
            list.erase(it);
        }
    }
    if (!keep) keep = std::static_pointer_cast<GameObject>(root->shared_from_this());
    root->scene_ = &keepScene;
    keepScene.roots_.push_back(keep);
    HierarchyOrderChanged();
    root->RefreshActivity();
}

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* s : Engine::Current().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            std::vector<GameObject*> all;
            root->CollectSubtree(all, false);
            for (auto* g : all)
                if (g->name == name) return g;
        }
    }
    return nullptr;
}

void GameObject::RunDestroy() {
    if (IsDestroyed()) return;
    // Keep this object alive until the end: detaching drops the owning pointer.
    std::shared_ptr<Object> self = shared_from_this();
    Engine* e = Engine::TryCurrent();

    // Disable first (OnDisable across the subtree), then OnDestroy, parent before children.
    activeSelf_ = false;
    if (e) RefreshActivity();
    ScratchList<GameObject*> allList;
    std::vector<GameObject*>& all = *allList;
    CollectSubtree(all, true);
    // What this destruction ends, parent before child: their flows are cancelled last, once the
    // whole tree is destroyed and detached.
    ScratchList<std::shared_ptr<Object>> endedList;
    std::vector<std::shared_ptr<Object>>& ended = *endedList;
    {
        // Each object's components as they were: a callback may add or remove some.
        ScratchList<std::shared_ptr<Component>> compList;
        std::vector<std::shared_ptr<Component>>& comps = *compList;
        for (auto* g : all) {
            comps.assign(g->components_.begin(), g->components_.end());
            for (auto& c : comps) {
                if (c->IsDestroyed()) continue;
                if (c->enabledCalled_ && e) e->DisableComponent(c.get());
                if (c->awoken_) detail::RunCallback(*c, "OnDestroy", [&c] { c->OnDestroy(); });
                c->MarkDestroyed();
                ActivityChanged();
                ended.push_back(c);
            }
            comps.clear();
        }
    }
    for (auto* g : all) {
        ended.push_back(g->shared_from_this());
        g->MarkDestroyed();
        ActivityChanged();
        // The object lets go of its components but its transform; a component still held
        // elsewhere holds the object instead, so its memory outlives every such holder.
        auto object = std::static_pointer_cast<GameObject>(g->shared_from_this());
        for (auto& c : g->components_)
            if (c.get() != g->transform_) c->keptObject_ = object;
        std::erase_if(g->components_, [g](auto& c) { return c.get() != g->transform_; });
    }

    // Detach from the parent or the scene. Inside a destruction pass the object is only marked,
    // and each list it leaves is tidied once when the pass ends: destroying many siblings costs
    // one sweep of their list, not a search and a shift per object.
    GameObject* parentObject = nullptr;
    Scene* fromScene = nullptr;
    if (Transform* p = transform_->parent()) {
        parentObject = p->gameObject();
        transform_->parent_ = nullptr;
    } else if (scene_) {
        fromScene = scene_;
        scene_ = nullptr;
    }
    if (parentObject || fromScene) {
        if (e && e->destroyPass_ > 0) {
            e->NoteLeaving(this, parentObject, fromScene);
        } else {
            ObjectList& list =
                parentObject ? parentObject->transform_->children_ : fromScene->roots_;
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](auto& q) { return q.get() == this; }),
                list.end());
        }
    }
    for (auto& o : ended) o->EndLifetime();
    for (auto& o : ended) ReleaseAfterActivation(std::move(o));
}

}  // namespace engine
