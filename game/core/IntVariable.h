/*
 * Gives the int form of the shared variable a class name of its own.
 */
#pragma once

#include "game/core/BaseVariable.h"

class IntVariable : public BaseVariable<int> {
public:
    KW_REFLECT(IntVariable, BaseVariable<int>)
};
