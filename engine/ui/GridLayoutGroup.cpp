/*
 * Settles how many columns the children take and places them in that grid. Arrange and Preferred
 * both get their columns from ColumnCount and round the rows up from them, so a fitter's size
 * matches the block placed while the width stands. A flexible grid reads the group's current
 * width, so its answer changes with the rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount) const {
    int n = std::max(childCount, 1);
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            // Rounded up, so the constraint is an upper limit on rows: 5 children in 4 rows give 2
            // columns, which fill 3 rows.
            return (n + fixed - 1) / fixed;
        case Constraint::Flexible:
            break;
    }
    const auto* group = dynamic_cast<const RectTransform*>(transform());
    float width = group ? group->rect().width - padding.horizontal() : 0;
    float step = cellSize.x + spacing.x;
    // One extra spacing makes every cell cost a full step: 320 wide, cells 100, spacing 10 gives
    // 330 / 110 = 3. The small addend keeps an exact fit from rounding down.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : 1;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::Arrange(RectTransform& group, const std::vector<RectTransform*>& children) {
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = ColumnCount(count);
    int rows = (count + columns - 1) / columns;
    // Three children under five fixed columns are aligned as a block three cells wide.
    int usedColumns = std::min(columns, count);
    Rect area = group.rect();
    Vector2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                  rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 align = AnchorFractions(childAlignment);
    float x0 = padding.left + (area.width - padding.horizontal() - block.x) * align.x;
    float y0 = padding.top + (area.height - padding.vertical() - block.y) * align.y;
    for (int i = 0; i < count; ++i) {
        int col = i % columns, row = i / columns;
        Place(group, *children[i], x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

Vector2 GridLayoutGroup::Preferred(const std::vector<RectTransform*>& children) const {
    int count = static_cast<int>(children.size());
    if (count == 0)
        return {static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    int columns = std::min(ColumnCount(count), count);
    int rows = (count + columns - 1) / columns;
    return {columns * cellSize.x + (columns - 1) * spacing.x + padding.horizontal(),
            rows * cellSize.y + (rows - 1) * spacing.y + padding.vertical()};
}

}  // namespace engine
