#pragma once
// Children in a grid of equal cells, filled row by row from the upper left. The group sets every
// child to the cell size. The number of columns is fixed, or of rows, or as many columns as fit.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup : public LayoutGroup {
public:
    using Constraint = GridConstraint;

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // The columns the children fill, for the group's current width.
    int ColumnCount(int childCount) const;

    KW_REFLECT(GridLayoutGroup, LayoutGroup, cellSize, spacing, constraint, constraintCount)

protected:
    void Arrange(RectTransform& group, const std::vector<RectTransform*>& children) override;
    Vector2 Preferred(const std::vector<RectTransform*>& children) const override;
};

}  // namespace engine
