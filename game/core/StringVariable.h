#pragma once
// A text held by a data asset (the level-order text is one): no event, no reset.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"

class StringVariable : public engine::DataAsset {
public:
    std::string value;

    KW_REFLECT(StringVariable, engine::DataAsset, value)
};
