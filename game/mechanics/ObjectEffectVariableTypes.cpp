/*
 * Enters the concrete node classes for scene objects, drawing order, transforms, effects and
 * variables into the registry it is given. Nothing is discovered automatically: each class has its
 * own explicit line, and the base classes they share are not listed.
 */
#include "engine/assets/TypeRegistry.h"
#include "game/mechanics/EffectNodes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/mechanics/SceneObjectNodes.h"
#include "game/mechanics/VariableNodes.h"

void RegisterObjectEffectVariableTypes(engine::TypeRegistry& registry) {
    // These first twelve lines, down to SetParent, cover every node class declared in
    // SceneObjectNodes.h, so a class added to that header has its natural place here.
    registry.Register<GameObjects::DisableGameObjects>();
    registry.Register<GameObjects::EnableGameObjects>();
    registry.Register<GameObjects::EnableRandomGameObjects>();
    registry.Register<Flow::Graphic::SetCanvasSortingOrder>();
    registry.Register<Flow::Graphic::SetRendererSortingOrder>();
    registry.Register<Flow::Graphic::SetSortingLayerName>();
    registry.Register<Flow::Transform::AddRotation>();
    registry.Register<Flow::Transform::FlipTransform>();
    registry.Register<Flow::Transform::ScaleSetter>();
    registry.Register<Flow::Transform::SetPosition>();
    registry.Register<Flow::Transform::SetRotation>();
    registry.Register<Flow::Transform::SetParent>();
    registry.Register<Flow::Effect::PlayAudio>();
    registry.Register<Flow::Effect::StopAudio>();
    registry.Register<Flow::Effect::PlayParticles>();
    registry.Register<Flow::Effect::Vibrate>();
    registry.Register<Flow::Soap::AddFloatValue>();
    registry.Register<Flow::Soap::SubtractFloatValue>();
    registry.Register<Flow::Soap::AddIntVariable>();
    registry.Register<Flow::Soap::SetIntVariableValue>();
    registry.Register<Flow::Soap::WaitValueFloatVariable>();
    // This class sits in the top-level Soap namespace, unlike the five above it in Flow::Soap.
    registry.Register<Soap::SetFloatVariableValue>();
}
