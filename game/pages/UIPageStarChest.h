#pragma once
// The chest paid for every twenty stars. What the home page needs of it so far: the stars no
// chest has paid for yet, which decide the chest and its badge.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageStarChest : public UIPageFadeCanvasGroup {
public:
    static constexpr int NumberStarsPerChest = 20;

    // Chests opened so far, read at initialisation.
    engine::Fresh<int> numberOfOpenedChests;
    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ISaver> saver;

    // Stars not yet paid for by a chest.
    int CalculateNumberOfNewStars() const;
    bool HasChest() const { return CalculateNumberOfNewStars() >= NumberStarsPerChest; }
    // The chest's progress displays.
    void UpdateProgression() {}

    KW_REFLECT(UIPageStarChest, UIPageFadeCanvasGroup)
    KW_INJECT(UIPageFadeCanvasGroup, levelRepository, saver)

protected:
    engine::Task<> OnInit() override;
};
