#pragma once
// Level nodes that switch scene objects on and off, set drawing order and change transforms.
// Each acts when run, every run, and completes in the same frame (a tweened rotation excepted);
// none looks at the level's token, so a started rotation goes on to its end.

#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/EnumNames.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNames.h"
#include "engine/ui/Canvas.h"
#include "game/mechanics/Node.h"

namespace GameObjects {

// In list order; an object listed twice is set twice.
class DisableGameObjects : public Node {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;

    KW_REFLECT(GameObjects::DisableGameObjects, Node, gos)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class EnableGameObjects : public Node {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;

    KW_REFLECT(GameObjects::EnableGameObjects, Node, gos)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Switches on `numberOfGameObjects` different objects of `gos`, drawn at random, in the order
// drawn; the rest are left as they are. A list that cannot give that many fails the run before
// anything is switched.
class EnableRandomGameObjects : public Node {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;
    int numberOfGameObjects = 0;

    int TotalGameObjects() const { return static_cast<int>(gos.size()); }

    KW_REFLECT(GameObjects::EnableRandomGameObjects, Node, gos, numberOfGameObjects)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace GameObjects

namespace Flow::Graphic {

class SetCanvasSortingOrder : public Node {
public:
    engine::Ref<engine::Canvas> canvas;
    int order = 0;

    KW_REFLECT(Flow::Graphic::SetCanvasSortingOrder, Node, canvas, order)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetRendererSortingOrder : public Node {
public:
    engine::Ref<engine::Renderer> ren;
    int sortingOrder = 0;

    KW_REFLECT(Flow::Graphic::SetRendererSortingOrder, Node, ren, sortingOrder)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// A name the project does not define leaves the layer as it is, with a warning.
class SetSortingLayerName : public Node {
public:
    engine::Ref<engine::Renderer> ren;
    std::string layerName;

    // The project's sorting layers, in the engine's layer order.
    static std::vector<std::string> GetLayerNames();

    KW_REFLECT(Flow::Graphic::SetSortingLayerName, Node, ren, layerName)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Flow::Graphic

namespace Flow::Transform {

// Adds `rotation` to the world Euler angles read at the run, so runs add up. Tweened, it turns
// the short way (a whole turn shows no turn) and the run ends with its tween; a second run
// mid-tween starts another from the angles reached, leaving the first to play out.
class AddRotation : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Vector3 rotation;
    bool tweening = false;
    float duration = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Fresh<engine::Tween> tween;

    KW_REFLECT(Flow::Transform::AddRotation, Node, source, rotation, tweening, duration, ease)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Negates one component of the local scale: the first whose flag is set, in the order X, Y, Z.
class FlipTransform : public Node {
public:
    enum class Axis { X = 2, Y = 4, Z = 8 };

    engine::Ref<engine::Transform> target;
    Axis axis{};

    KW_REFLECT(Flow::Transform::FlipTransform, Node, target, axis)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
ENGINE_ENUM_NAMES(FlipTransform::Axis, X, Y, Z)

class ScaleSetter : public Node {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 scale;

    KW_REFLECT(Flow::Transform::ScaleSetter, Node, target, scale)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Reads `target`'s local or world position and writes it as `source`'s local or world position;
// the two choices are independent and nothing converts between them.
class SetPosition : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    bool setLocalPosition = false;
    bool useTargetLocalPosition = false;

    KW_REFLECT(Flow::Transform::SetPosition, Node, source, target, setLocalPosition,
               useTargetLocalPosition)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// `target`'s world rotation, written as `source`'s local or world rotation.
class SetRotation : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    bool setLocalRotation = false;

    KW_REFLECT(Flow::Transform::SetRotation, Node, source, target, setLocalRotation)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// `source` goes under `target` without moving on screen.
class SetParent : public Node {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;

    KW_REFLECT(Flow::Transform::SetParent, Node, source, target)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Flow::Transform
