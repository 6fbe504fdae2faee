#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The frame an offset is given in: the world's axes, or the object's own.
enum class Space { World, Self };

class Transform : public Component {
public:
    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring the shear of rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    // By a world offset.
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // In world space, or along the object's own axes (rotated, not scaled, as its direction).
    void Translate(const Vector3& delta, Space space) {
        Translate(space == Space::Self ? TransformDirection(delta) : delta);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* other) const;
    Transform* root();
    // The first direct or deeper child of that name ("a/b" walks a path).
    Transform* Find(const std::string& path) const;

    // Raised after the local values change; the UI layout uses it.
    virtual void OnTransformChanged() {}

    // Caches of what follows from world poses (the 2D physics world's boxes) are told when a
    // pose they read changes, so they never poll. After WatchPose(), the first change of this
    // transform's values or parent, or of any ancestor's, calls the pose watcher once with this
    // transform, which is then unwatched until watched again: an object that moves often costs
    // its cache one call between two reads of its pose.
    void WatchPose();
    static void SetPoseWatcher(void (*watcher)(Transform&)) { poseWatcher_ = watcher; }

private:
    friend class GameObject;
    friend class Engine;
    // The world pose of this transform and of its subtree changed.
    void PoseChanged();
    // Takes over what was watched through the transform this one replaces on its object.
    void ReplacedFrom(const Transform& old);
    // kWatchSelf: WatchPose was called; kWatchBelow: a descendant may be watched. Every
    // ancestor of a watched transform has kWatchBelow, so a change walks down only to watched
    // transforms, and a change of one that nobody watches costs a test.
    enum : uint8_t { kWatchSelf = 1, kWatchBelow = 2 };
    Fresh<uint8_t> watch_;
    static inline void (*poseWatcher_)(Transform&) = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    // A copy takes the local values only; the hierarchy is rebuilt by whoever copies.
    Fresh<Transform*> parent_;
    Fresh<ObjectList> children_;
};

}  // namespace engine
