#pragma once
// Rows of scene items with a current position, walked by level nodes and scripts. The position
// starts over at `startIndex` every time the list is enabled; IncreaseIndex keeps it inside the
// row, SetIndex and `startIndex` store what they are given, and reading the current item at a
// position the row lacks fails with std::out_of_range.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"

namespace detail {
// Index + step, held to 0..count - 1 (0 for an empty row).
int SteppedIndex(int index, int step, int count);
// Throws std::out_of_range naming the list unless 0 <= index < count.
void CheckItemIndex(const engine::Component& list, int index, int count);
}  // namespace detail

class TransformsList : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;
    int startIndex = 0;
    int index = 0;

    void OnEnable() override { index = startIndex; }

    void IncreaseIndex(int step);
    int GetCurrentIndex() const { return index; }
    void SetIndex(int newIndex) { index = newIndex; }
    engine::Transform& GetCurrentTransform() const;
    // Authoring: the object's direct children, in sibling order.
    void ClearAndGetChildren();

    KW_REFLECT(TransformsList, engine::Behaviour, transforms, startIndex, index, IncreaseIndex,
               SetIndex)
};

class RendererList : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> renderers;
    int startIndex = 0;
    int index = 0;

    void OnEnable() override { index = startIndex; }

    void IncreaseIndex(int step);
    int GetCurrentIndex() const { return index; }
    void SetIndex(int newIndex) { index = newIndex; }
    engine::Renderer& GetCurrentRenderer() const;
    // Authoring: with `isSibling` the renderer of each direct child (an empty entry where a child
    // has none); otherwise every renderer on the object and its active descendants, depth first.
    void ClearAndGetChildren(bool isSibling);

    KW_REFLECT(RendererList, engine::Behaviour, renderers, startIndex, index, IncreaseIndex,
               SetIndex)
};
