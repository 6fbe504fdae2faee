#pragma once
// The day's quests, opened from the home page's quest button: one cell per chosen quest,
// claimable ones first, then those in progress, then the finished ones, and the all-quests bonus
// row under them. The day's choice is kept under "ChosenQuestsIndex" (the quests' positions in
// the container, in cell order); an unreadable one is kept aside and the day chosen afresh.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ICurrencyRepository.h"
#include "game/core/ISaver.h"
#include "game/dailyquest/IQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/pages/UIDailyQuestCell.h"
#include "game/pages/UIDailyQuestCompletedAllQuest.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageDailyQuest : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* ClickButtonSfx = "ClickButton";

    // Editor-set.
    engine::Ref<engine::Button> closeButton;
    // One per chosen quest; the page reorders the list, and its order is the display order.
    std::vector<engine::Ref<UIDailyQuestCell>> cells;
    // The slots, top to bottom: slot i receives the cell at position i of `cells`.
    std::vector<engine::Ref<engine::RectTransform>> cellPositions;
    engine::Ease moveEase = engine::Ease::Linear;
    float moveDuration = 0;
    engine::Ref<UIDailyQuestCompletedAllQuest> completedAllQuest;

    // Injected.
    std::shared_ptr<IQuestContainer> questContainer;
    std::shared_ptr<ISaver> saver;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    // Run time: the day's quests, cell i showing quest i at initialisation, and their positions
    // in the container as saved.
    engine::Fresh<std::vector<std::shared_ptr<Quest>>> chosenQuests;
    engine::Fresh<std::vector<int>> indexes;

    // A quest step waits to be claimed: the home page's quest badge shows it.
    bool CanClaimQuests() const;
    // Claimable cells (in reverse of their order), then those in progress, then the finished
    // ones; each slides to its slot.
    void ReorderCells();

    // Why a saved choice cannot be used for `cellCount` cells of a container of `questCount`
    // quests, or nothing when it can; the positions read go to `out`.
    static std::optional<std::string> WhyChoiceFails(const std::string& text, int cellCount,
                                                     int questCount, std::vector<int>& out);

    KW_REFLECT(UIPageDailyQuest, UIPageFadeCanvasGroup, closeButton, cells, cellPositions, moveEase,
               moveDuration, completedAllQuest)
    KW_INJECT(UIPageFadeCanvasGroup, questContainer, saver, currencyRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    bool RestoreChoice();
    void ChooseAfresh();
    void OnCellClaimed();
    void UpdateHomeBadge();
    engine::Task<> ClickCloseHandler();
};
