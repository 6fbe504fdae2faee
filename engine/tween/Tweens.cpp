/*
 * Hands each request to the TweenManager of the current engine, so an engine must be current at
 * the call. Whole-vector moves, rotations and paths use the manager's own transform entry points;
 * a single axis or a colour's alpha goes through To<float> with a getter and setter built here.
 * Nothing is stored here: the returned handle refers to the manager's record.
 */
#include "engine/tween/Tweens.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace {
using Value = TweenManager::TransformValue;
}  // namespace

Tween Move(Transform& transform, const Vector3& to, float duration) {
    return TweenManager::Current().Move(transform, Value::Position, to, duration);
}

Tween MoveLocal(Transform& transform, const Vector3& to, float duration) {
    return TweenManager::Current().Move(transform, Value::LocalPosition, to, duration);
}

// The lambdas hold a bare pointer. Passing the same transform as target is what ends the tween,
// without running them, once the transform is gone.
Tween MoveLocalY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return To<float>(
        t, [t] { return t->localPosition().y; },
        [t](float y) {
            // Read afresh at each step: at (3, 1, 5), a step to y = 2 writes (3, 2, 5), whatever x
            // and z were when the tween began.
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        to, duration);
}

Tween Scale(Transform& transform, const Vector3& to, float duration) {
    return TweenManager::Current().Move(transform, Value::LocalScale, to, duration);
}

Tween Rotate(Transform& transform, const Vector3& eulerAngles, float duration, RotateMode mode) {
    return TweenManager::Current().Rotate(transform, false, eulerAngles, duration, mode);
}

Tween RotateLocal(Transform& transform, const Vector3& eulerAngles, float duration,
                  RotateMode mode) {
    return TweenManager::Current().Rotate(transform, true, eulerAngles, duration, mode);
}

Tween MovePath(Transform& transform, const Path& path, float duration, PathMode mode) {
    return TweenManager::Current().MovePath(transform, false, path, duration, mode);
}

Tween MovePathLocal(Transform& transform, const Path& path, float duration, PathMode mode) {
    return TweenManager::Current().MovePath(transform, true, path, duration, mode);
}

Tween Alpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
            float to, float duration) {
    // Checked before wrapping, because the lambdas below are never empty themselves: a missing
    // function would otherwise throw only when a wrapper first ran.
    if (!get || !set) throw std::invalid_argument("A tween needs a getter and a setter");
    return To<float>(
        target, [get] { return get().a; }, [get, set](float a) { set(get().WithAlpha(a)); }, to,
        duration);
}

Sequence NewSequence() {
    return TweenManager::Current().NewSequence();
}

int KillTweensOf(const Object* target, bool complete) {
    return TweenManager::Current().KillTweensOf(target, complete);
}

}  // namespace engine::Tweens
