#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/WiredEvent.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "game/core/LayerMaskField.h"
#include "game/interaction/GestureNode.h"
#include "game/interaction/MoveByFinger.h"
#include "game/services/AudioContainer.h"

// Lets the first finger slide an object (and the objects that go with it) while the behaviour is
// enabled, outside any node's run: the object moves by the finger's world movement times
// `speed`, on the allowed axes, within the bounds of those axes. A press counts when its ray
// meets some collider, none of them on an excepted layer, and the finger lies within the
// object's bounds; the followers are put where the object is after every move.
//
// Disabling it ends a move under way: the finger stops moving the object at once.
class MoveGameObjectFollowFinger : public engine::Behaviour {
public:
    static constexpr float RAY_DISTANCE = FingerPick::RAY_DISTANCE;
    static constexpr size_t kHitCount = 20;

    // Flags, as the finger mover's: Vertical = 2, Horizontal = 4.
    using Direction = Flow::Interaction::MoveByFinger::Axis;
    struct HorizontalBound {
        float left = 0;
        float right = 0;
        KW_STRUCT(HorizontalBound, left, right)
    };
    struct VerticalBound {
        float top = 0;
        float down = 0;
        KW_STRUCT(VerticalBound, top, down)
    };

    static inline const FingerRule kDownRule = FingerRules::FirstFingerNotOverGui;
    static inline const FingerRule kUpdateRule = FingerRules::FirstFinger;
    static inline const FingerRule kUpRule = FingerRules::FirstFinger;

    // Editor-set.
    engine::WiredEvent<> onStartDrag;
    engine::WiredEvent<> onEndDrag;
    engine::Ref<engine::BoxCollider2D> draggable;
    std::vector<engine::Ref<engine::Transform>> followers;
    // One layer per entry; an entry of several layers matches no hit.
    std::vector<engine::LayerMask> exceptLayers;
    Direction direction = static_cast<Direction>(0);
    HorizontalBound horizontalBound;
    VerticalBound verticalBound;
    float speed = 0;
    std::string audioName;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    MoveGameObjectFollowFinger() : hits(kHitCount) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnFingerDownHandler(const engine::Finger& finger);
    void OnFingerUpdateHandler(const engine::Finger& finger);
    void OnFingerUpHandler(const engine::Finger& finger);
    void CleanUpHits();
    // The finger's world movement since the last frame at the object's distance from the camera,
    // which is kept in `distance`.
    engine::Vector3 GetFingerWorldDelta(const engine::Finger& finger);

    bool HasVertical() const { return Has(Direction::Vertical); }
    bool HasHorizontal() const { return Has(Direction::Horizontal); }
    static std::vector<std::string> GetLayerNames();
    static std::vector<std::string> GetAllIds() { return {}; }

    bool IsFingerDownInsideDraggable() const { return isFingerDownInsideDraggable; }
    bool IsMoving() const { return hooks.IsHooked(Flow::Interaction::FingerEventKind::Update); }
    const engine::Vector3& FingerDelta() const { return fingerDelta; }
    float Distance() const { return distance; }

    KW_REFLECT(MoveGameObjectFollowFinger, engine::Behaviour, onStartDrag, onEndDrag, draggable,
               followers, exceptLayers, direction, horizontalBound, verticalBound, speed, audioName,
               audioContainer)

private:
    bool Has(Direction d) const { return (static_cast<int>(direction) & static_cast<int>(d)) != 0; }
    void Hook(Flow::Interaction::FingerEventKind kind);
    void StopMoving();

    engine::Fresh<float> distance;
    engine::Fresh<engine::Ref<engine::Camera>> cam;
    engine::Fresh<bool> isFingerDownInsideDraggable;
    engine::Fresh<engine::Vector3> fingerDelta;
    // Sized once; a copy takes a buffer of the same size.
    std::vector<engine::RaycastHit2D> hits;
    Flow::Interaction::FingerHooks hooks;
};
