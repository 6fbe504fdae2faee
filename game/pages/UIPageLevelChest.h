#pragma once
// The chest paid for every ten levels completed. What the home page needs of it so far: the count
// of completed levels no chest has paid for yet, which decides the chest and its badge.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageLevelChest : public UIPageFadeCanvasGroup {
public:
    static constexpr int NumberLevelsPerChest = 10;

    // Chests opened so far, read at initialisation.
    engine::Fresh<int> numberOfOpenedChests;
    std::shared_ptr<LevelRepository> levelRepository;
    std::shared_ptr<ISaver> saver;

    // Completed levels not yet paid for by a chest.
    int CalculateNumberOfNewCompletedLevels() const;
    bool HasChest() const { return CalculateNumberOfNewCompletedLevels() >= NumberLevelsPerChest; }
    // The chest's progress displays.
    void UpdateProgression() {}

    KW_REFLECT(UIPageLevelChest, UIPageFadeCanvasGroup)
    KW_INJECT(UIPageFadeCanvasGroup, levelRepository, saver)

protected:
    engine::Task<> OnInit() override;
};
