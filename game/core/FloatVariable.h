#pragma once
// Level scripts read `value` directly every frame.

#include "game/core/BaseVariable.h"

class FloatVariable : public BaseVariable<float> {
public:
    KW_REFLECT(FloatVariable, BaseVariable<float>)
};
