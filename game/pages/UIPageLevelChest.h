#pragma once
// The chest paid for every ten levels completed.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/pages/UIPageChest.h"

class UIPageLevelChest : public UIPageChest {
public:
    static constexpr int NumberLevelsPerChest = 10;

    // The progress panel.
    engine::Ref<engine::CanvasGroup> levelChestPanel;

    // Completed levels not yet paid for by a chest.
    int CalculateNumberOfNewCompletedLevels() const { return NewCount(); }

    KW_REFLECT(UIPageLevelChest, UIPageChest, levelChestPanel)

protected:
    int Counted() const override { return levelRepository->GetNumberCompletedLevels(); }
    int PerChest() const override { return NumberLevelsPerChest; }
    const char* SavedKey() const override;
    void UpdateHomeBadge() const override;
    engine::Ref<engine::CanvasGroup> ProgressPanel() const override { return levelChestPanel; }
    bool CollectsAfterFadeOut() const override { return false; }
};
