#pragma once

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/RuntimeSet.h"

// Scene-object transforms gathered at run time (an asset file holds none).
class TransformSet : public RuntimeSet<engine::Ref<engine::Transform>> {
public:
    KW_REFLECT(TransformSet, RuntimeSet<engine::Ref<engine::Transform>>)
};
