#pragma once
// One row of the home grid: two level cells side by side, and an advert cell in place of either.
// A row with one child in use keeps it in its left half.

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "game/pages/UIHomeCell.h"

class UIHomeCollumn : public engine::Behaviour {
public:
    static constexpr int CellPerRow = 2;

    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    // By column: 0 left, 1 right.
    std::vector<engine::Ref<UIHomeCell>> cells;
    // The padding of a row with both children in use.
    int startPaddingLeft = 0;
    int startPaddingRight = 0;
    std::vector<engine::Ref<engine::GameObject>> adsCell;

    const std::vector<engine::Ref<UIHomeCell>>& Cells() const { return cells; }
    const std::vector<engine::Ref<engine::GameObject>>& AdsCell() const { return adsCell; }

    // The padding step, each time the row becomes enabled.
    void OnEnable() override;

    KW_REFLECT(UIHomeCollumn, engine::Behaviour, horizontalLayoutGroup, cells, startPaddingLeft,
               startPaddingRight, adsCell)
};
