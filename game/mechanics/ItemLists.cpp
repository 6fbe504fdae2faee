/*
 * Keeps rows of transforms or renderers with a position that nodes and scripts step and read. Both
 * lists rest on the same two helpers: stepping clamps, reading checks and throws. An index stored
 * outside the row therefore goes unnoticed until the next read, while a step brings it back inside
 * if the row has items.
 */
#include "game/mechanics/ItemLists.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace detail {

int SteppedIndex(int index, int step, int count) {
    // In 64 bits: a far step must not wrap round into the row.
    const long long sum = static_cast<long long>(index) + step;
    if (sum < 0) return 0;
    // In a row of 5, index 3 with step 4 gives 7 and is held to 4; index 1 with step -3 gives -2
    // and is held to 0. In an empty row count - 1 is -1, so a sum of 0 lands here and gives 0.
    if (sum > count - 1) return count > 0 ? count - 1 : 0;
    return static_cast<int>(sum);
}

void CheckItemIndex(const engine::Component& list, int index, int count) {
    if (index < 0 || index >= count)
        throw std::out_of_range("Index " + std::to_string(index) + " is out of range of " +
                                std::to_string(count) + " items on " + list.gameObject()->name);
}

}  // namespace detail

void TransformsList::IncreaseIndex(int step) {
    index = detail::SteppedIndex(index, step, static_cast<int>(transforms.size()));
}

engine::Transform& TransformsList::GetCurrentTransform() const {
    detail::CheckItemIndex(*this, index, static_cast<int>(transforms.size()));
    return *transforms[static_cast<size_t>(index)];
}

// The position is left alone, so after refilling with fewer children it may lie past the end until
// it is stepped or set.
void TransformsList::ClearAndGetChildren() {
    transforms.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        transforms.emplace_back(transform()->GetChild(i));
}

void RendererList::IncreaseIndex(int step) {
    index = detail::SteppedIndex(index, step, static_cast<int>(renderers.size()));
}

engine::Renderer& RendererList::GetCurrentRenderer() const {
    detail::CheckItemIndex(*this, index, static_cast<int>(renderers.size()));
    return *renderers[static_cast<size_t>(index)];
}

void RendererList::ClearAndGetChildren(bool isSibling) {
    renderers.clear();
    if (!isSibling) {
        for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>())
            renderers.emplace_back(r);
        return;
    }
    // Adds an entry for each child, renderer or not, so an index here means the same child as in a
    // TransformsList filled from the same object.
    for (int i = 0; i < transform()->childCount(); ++i)
        renderers.emplace_back(
            transform()->GetChild(i)->gameObject()->GetComponent<engine::Renderer>());
}
