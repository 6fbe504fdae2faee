#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the level-script nodes known to the registry that level files are read through: the node
// base, the containers and the message nodes. Called once at start-up, before any level file is
// read; calling it again is harmless.
void RegisterMechanicsTypes(engine::TypeRegistry& registry);
// The message, text, countdown, tween and item-list nodes; part of RegisterMechanicsTypes.
void RegisterMessageAndTweenTypes(engine::TypeRegistry& registry);
// The scene object, effect and variable nodes; part of RegisterMechanicsTypes.
void RegisterObjectEffectVariableTypes(engine::TypeRegistry& registry);
// The waits, conditions and the control nodes that steer nodes; part of RegisterMechanicsTypes.
void RegisterWaitAndControlTypes(engine::TypeRegistry& registry);
// The skeleton and animator nodes and their scene helpers; part of RegisterMechanicsTypes.
void RegisterAnimationNodeTypes(engine::TypeRegistry& registry);
