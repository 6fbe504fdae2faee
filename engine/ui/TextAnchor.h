#pragma once
// Where content sits inside a rectangle: a text's lines, a layout group's children.

#include "engine/data/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                  MiddleRight, LowerLeft, LowerCenter, LowerRight)

// The anchor as fractions: x from the left (0, 0.5, 1), y from the top (0, 0.5, 1).
inline Vector2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
