/*
 * Computes world poses on demand from local values by walking up the parents, and turns world
 * values given to the setters back into local ones. The three local setters store the values, then
 * call PoseChanged for watched caches and OnTransformChanged for subclasses; the world setters go
 * through them. An object sits in its parent's child list or its scene's root list, so SetParent
 * and SetSiblingIndex hold a shared pointer while they move it between places.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyOrder.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
uint64_t hierarchyOrder = 0;
}  // namespace

uint64_t HierarchyOrderVersion() {
    return hierarchyOrder;
}

void HierarchyOrderChanged() {
    ++hierarchyOrder;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    PoseChanged();
    OnTransformChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized, because products of rotations drift away from unit length.
    localRotation_ = q.normalized();
    PoseChanged();
    OnTransformChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    PoseChanged();
    OnTransformChanged();
}

void Transform::WatchPose() {
    watch_ |= kWatchSelf;
    // Stops at the first ancestor already marked, since everything above that one is marked too.
    for (Transform* p = parent_; p && !(p->watch_ & kWatchBelow); p = p->parent_)
        p->watch_ |= kWatchBelow;
}

void Transform::PoseChanged() {
    const uint8_t was = watch_;
    if (!was) return;
    // Cleared before the calls, so a watcher that calls WatchPose again keeps its new mark.
    watch_ = 0;
    if ((was & kWatchSelf) && poseWatcher_) poseWatcher_(*this);
    if (was & kWatchBelow)
        for (auto& c : children_) c->transform()->PoseChanged();
}

void Transform::ReplacedFrom(const Transform& old) {
    watch_ = static_cast<uint8_t>(old.watch_);
    PoseChanged();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and offset 10, x = 3 gives 16,
    // which the parent then maps further.
    Vector3 r = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(localRotation_) * (q - localPosition_);
    // An axis scaled to 0 has no inverse and gives 0 rather than infinity. With scale 2 and offset
    // 10, 16 goes back to (16 - 10) / 2 = 3.
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {r.x * inv(localScale_.x), r.y * inv(localScale_.y), r.z * inv(localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds");
    return children_[index]->transform();
}

// A transform counts as its own child, which lets SetParent refuse the object itself as well as
// its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->IsDestroyed() || c->name != head) continue;
        if (slash == std::string::npos) return c->transform();
        // Siblings may share a name: when this one lacks the rest of the path, the next match is
        // tried.
        if (auto* found = c->transform()->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (parent_) {
        auto& list = parent_->children_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == go) return static_cast<int>(i);
        return 0;
    }
    if (Scene* s = go->scene()) {
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (s->roots_[i].get() == go) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    ObjectList* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (Scene* s = go->scene())
        list = &s->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == go; });
    if (it == list->end()) return;
    int from = static_cast<int>(it - list->begin());
    std::shared_ptr<GameObject> keep = *it;
    list->erase(it);
    // The list is one shorter here, so the index counts places without the object: in A, B, C,
    // moving A to 1 gives B, A, C, and 1 << 30 clamps to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(keep));
    if (index != from) HierarchyOrderChanged();
    OnTransformChanged();  // a layout of the parent reads the order
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    if (newParent && newParent->IsChildOf(this))
        throw std::invalid_argument("SetParent would make an object its own ancestor");

    // Read while the old parent is still linked; afterwards the same calls would go through the
    // new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Take ownership out of the old place.
    std::shared_ptr<GameObject> keep;
    Scene* oldScene = go->scene();
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        keep = *it;
        list.erase(it);
    } else if (oldScene) {
        auto& list = oldScene->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
        if (it != list.end()) {
            keep = *it;
            list.erase(it);
        }
    }
    if (!keep) keep = std::static_pointer_cast<GameObject>(go->shared_from_this());

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(keep);
        go->scene_ = nullptr;
    } else {
        Scene* target = oldScene;
        if (!target)
            target = Engine::Current().activeScene().isLoaded() ? &Engine::Current().activeScene()
                                                                : nullptr;
        go->scene_ = target;
        if (target) target->roots_.push_back(keep);
    }

    if (worldPositionStays) {
        SetRotation(worldRot);
        SetPosition(worldPos);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 2 under a parent scaled 4 gives local 0.5. A parent axis of 0 cannot be
        // divided by, so the world scale is used as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    HierarchyOrderChanged();
    // Needed when the world pose is not kept, as no setter ran then. It also clears the watch
    // marks of the moved subtree, whose new ancestors may carry none.
    PoseChanged();
    OnTransformChanged();
    go->RefreshActivity();
}

}  // namespace engine
