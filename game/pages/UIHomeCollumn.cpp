/*
 * Pads a grid row by the number of its active children, so that a lone cell keeps to the left
 * half.
 */
#include "game/pages/UIHomeCollumn.h"

#include "engine/ui/RectTransform.h"
#include "game/core/EditorReference.h"

void UIHomeCollumn::OnEnable() {
    if (!CheckReference(*this, horizontalLayoutGroup.alive(), "horizontalLayoutGroup")) return;
    engine::Transform* row = transform();
    int inUse = 0;
    for (int i = 0; i < row->childCount(); ++i)
        if (row->GetChild(i)->gameObject()->activeSelf()) ++inUse;
    engine::RectOffset& padding = horizontalLayoutGroup->padding;
    if (inUse >= CellPerRow) {
        padding.left = startPaddingLeft;
        padding.right = startPaddingRight;
        return;
    }
    float width = engine::RectTransform::Of(*gameObject())->rect().width;
    // Each cell short of a full row adds half the row's width: width 600, right padding 20 and one
    // child in use give 320.
    padding.right = static_cast<int>(startPaddingRight + width * 0.5f * (CellPerRow - inUse));
}
