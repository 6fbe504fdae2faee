#pragma once
// Making tweens. Each returns a handle (Tween.h) that takes options before its first update:
//
//     Tweens::Move(*transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Transform tweens have the transform as their target: KillTweensOf(transform) stops them, and
// they die when the transform's object is destroyed. Other modules tween their own properties
// through To() with a getter and a setter and the component as target.

#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Object;
class Transform;

namespace Tweens {

// World position, local position, local scale.
Tween Move(Transform& transform, const Vector3& to, float duration);
Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
// Only the local y; x and z stay free for others to change meanwhile.
Tween MoveLocalY(Transform& transform, float to, float duration);
Tween Scale(Transform& transform, const Vector3& to, float duration);

// World or local rotation to (or, in the add modes, by) Euler angles in degrees.
Tween Rotate(Transform& transform, const Vector3& eulerAngles, float duration,
             RotateMode mode = RotateMode::Fast);
Tween RotateLocal(Transform& transform, const Vector3& eulerAngles, float duration,
                  RotateMode mode = RotateMode::Fast);

// World or local position along a path, from where the object stands when the tween starts.
// The path is copied, so one path serves any number of tweens.
Tween MovePath(Transform& transform, const Path& path, float duration,
               PathMode mode = PathMode::Full3D);
Tween MovePathLocal(Transform& transform, const Path& path, float duration,
                    PathMode mode = PathMode::Full3D);

// Any float, Vector2, Vector3 or Color through a getter and a setter. The getter gives the
// start value when the tween starts. `target` may be null: the tween then belongs to nobody.
template <class T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, const T& to, float duration) {
    return TweenManager::Current().To<T>(target, std::move(get), std::move(set), to, duration);
}
// The alpha of a colour reached through a getter and a setter; red, green and blue are read
// again at every step, so a change of them meanwhile is kept.
Tween Alpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
            float to, float duration);

Sequence NewSequence();

// Kills (or completes, then kills) every tween whose target is `target`. Returns how many.
int KillTweensOf(const Object* target, bool complete = false);

}  // namespace Tweens
}  // namespace engine
