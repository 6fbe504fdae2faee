#pragma once
// Sizes its object's rectangle to what the layout group on the same object needs for its active
// children, along the axes asked for: a scroll view's content grows with the rows put into it.
// The fit runs with the layout, just before the group places the children (the rectangle's pivot
// stays where it is, so a content pinned by its top grows downwards).

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };
ENGINE_ENUM_NAMES(FitMode, Unconstrained, PreferredSize)

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sizes the rectangle now, from the group's needs; without a group it does nothing.
    void Fit();

    // The group lays out again with the fitter switched.
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(ContentSizeFitter, Behaviour, horizontalFit, verticalFit)
};

}  // namespace engine
