#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// A carousel: a horizontal scroll view whose items wrap round without end. Its content holds the
// items side by side in sibling order (a layout group places them); the item at child index n / 2
// stands centred on the viewport's origin. A move brings a neighbour to the middle, then shifts
// the row round by one so that the centred item is again at n / 2 and the content back where it
// was. An item's id is the integer after the first "_" of its name (Item_3 has id 3).
//
// A move started while another still runs cuts the first short where it stands: the cut move
// does not wrap, and each move wraps by its own step.
class CenterScrollViewItem : public engine::Behaviour {
public:
    static constexpr int kMinItems = 3;

    engine::Ref<engine::ScrollRect> scrollRect;
    float scrollDurationPerDiff = 0;

    // Centre the right or the left neighbour of the middle item.
    engine::Task<> MoveNext();
    engine::Task<> MovePrev();
    engine::Task<> CenterOnItem(int index);

    int GetIdOfCenter() const;
    // The content's anchored position that brings child `index`'s pivot onto the viewport's
    // origin.
    engine::Vector2 GetItemPosition(int index) const;
    // Child `index`'s pivot in the viewport's frame; (0, 0) for a child that is no interface item.
    engine::Vector2 GetLocalPositionWithContent(int index) const;
    int GetDiffWithCenter(int index) const { return index - ChildCount() / 2; }

    // Throws std::invalid_argument, naming the carousel and the item, when the carousel has fewer
    // than kMinItems items or an item's name carries no id: a level checks its carousels when it
    // starts rather than failing at a swipe.
    void Validate() const;
    // The id in an item name; throws std::invalid_argument naming the item without one.
    static int IdOfName(const std::string& name);

    int ChildCount() const;
    const engine::Tween& MoveTween() const { return moveTween; }

    KW_REFLECT(CenterScrollViewItem, engine::Behaviour, scrollRect, scrollDurationPerDiff)

private:
    engine::RectTransform& Content() const;
    // The cyclic shift after a move by `diff`.
    void ArrangeItem(int diff);
    void RebuildLayout();

    engine::Fresh<std::map<int, int>> childIndices;
    engine::Fresh<std::vector<engine::Ref<engine::RectTransform>>> childRects;
    // The step of the move last started.
    engine::Fresh<int> diffWithCenter;
    engine::Fresh<engine::Tween> moveTween;
};
