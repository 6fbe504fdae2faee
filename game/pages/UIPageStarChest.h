#pragma once
// The chest paid for every twenty stars.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/pages/UIPageChest.h"

class UIPageStarChest : public UIPageChest {
public:
    static constexpr int NumberStarsPerChest = 20;

    // The progress panel.
    engine::Ref<engine::CanvasGroup> chestPanel;

    // Stars not yet paid for by a chest.
    int CalculateNumberOfNewStars() const { return NewCount(); }

    KW_REFLECT(UIPageStarChest, UIPageChest, chestPanel)

protected:
    int Counted() const override { return levelRepository->GetTotalStars(); }
    int PerChest() const override { return NumberStarsPerChest; }
    const char* SavedKey() const override;
    void UpdateHomeBadge() const override;
    engine::Ref<engine::CanvasGroup> ProgressPanel() const override { return chestPanel; }
    bool CollectsAfterFadeOut() const override { return true; }
};
