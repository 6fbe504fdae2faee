/*
 * Sets up the day's quests and keeps the cells, home badge and saved choice in step with them.
 * OnInit restores the saved positions or chooses new quests, then hands quest i to cell i. Claims
 * and quest progress come back as events that refresh the badge, and a cell's claim also commits
 * the reward and sorts the cells again. Since chosenQuests and indexes keep the order of the
 * choice while cells is rearranged, a cell's place need not match its quest's after the first
 * reorder.
 */
#include "game/pages/UIPageDailyQuest.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "game/core/IRewardCommit.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageHome.h"
#include "game/ui/UIManager.h"

bool UIPageDailyQuest::CanClaimQuests() const {
    for (const auto& quest : chosenQuests) {
        const auto& p = *quest->GetProgression();
        if (p.IsCompletedCurrentStep() && !p.IsClaimed()) return true;
    }
    return false;
}

// For 3 cells and 5 quests, [4,0,2] passes, [4,0] is too short, [4,4,0] repeats a quest and
// [5,0,1] is out of range. More positions than cells are accepted. After a failure `out` may hold
// the entries read so far, so use it only when nothing is returned.
std::optional<std::string> UIPageDailyQuest::WhyChoiceFails(const std::string& text, int cellCount,
                                                            int questCount, std::vector<int>& out) {
    out.clear();
    // Exceptions are switched off for the parse; malformed text comes back as a discarded value,
    // tested next.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return "not a JSON array";
    std::set<int> seen;
    for (const auto& entry : json) {
        if (!entry.is_number_integer()) return "an entry is not an integer";
        // Read wide and range-checked before narrowing, so a huge number cannot wrap into a valid
        // position.
        long long i = entry.get<long long>();
        if (i < 0 || i >= questCount)
            return "position " + std::to_string(i) + " is outside the " +
                   std::to_string(questCount) + " quests";
        if (!seen.insert(static_cast<int>(i)).second)
            return "position " + std::to_string(i) + " is chosen twice";
        out.push_back(static_cast<int>(i));
    }
    if (static_cast<int>(out.size()) < cellCount)
        return std::to_string(out.size()) + " quests for " + std::to_string(cellCount) + " cells";
    return std::nullopt;
}

engine::Task<> UIPageDailyQuest::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
    if (!questContainer) throw std::invalid_argument("UIPageDailyQuest: no quest container");
    if (!RestoreChoice()) ChooseAfresh();
    // The loop below indexes chosenQuests by cell, so a shorter choice has to stop here.
    if (chosenQuests.size() < cells.size())
        throw std::out_of_range("UIPageDailyQuest: " + std::to_string(chosenQuests.size()) +
                                " quests for " + std::to_string(cells.size()) + " cells");
    for (size_t i = 0; i < cells.size(); ++i) {
        UIDailyQuestCell* cell = cells[i].get();
        cell->Init(chosenQuests[i]);
        cell->OnClaimed.Add([this] { OnCellClaimed(); }, this);
    }
    for (const auto& quest : chosenQuests)
        quest->OnIncreasedProgress.Add([this] { UpdateHomeBadge(); }, this);
    if (auto* bonus = completedAllQuest.get_or_null()) {
        bonus->SetDependency(currencyRepository);
        bonus->Init(chosenQuests, saver);
        bonus->OnClaimed.Add([this] { UpdateHomeBadge(); }, this);
    }
}

bool UIPageDailyQuest::RestoreChoice() {
    const std::string key = PlayerPrefsKey::ChosenQuestsIndex;
    // An absent key is no damage: it returns without setting anything aside.
    if (saver->KindAt(key) == ISaver::Kind::None) return false;
    std::string why;
    std::string text;
    if (saver->KindAt(key) != ISaver::Kind::Text) {
        why = "not a text";
    } else {
        text = saver->Load<std::string>(key, "");
        if (text.empty()) return false;  // a new day: nothing chosen yet
        // Positions go to a local list first, so indexes and chosenQuests change only once the
        // whole text is accepted.
        std::vector<int> read;
        const int questCount = static_cast<int>(questContainer->GetProgressions().size());
        if (auto fails = WhyChoiceFails(text, static_cast<int>(cells.size()), questCount, read)) {
            why = *fails;
        } else {
            indexes = read;
            chosenQuests.clear();
            for (int i : read) chosenQuests.push_back(questContainer->GetQuestByIndex(i));
            return true;
        }
    }
    // The day goes on with a fresh choice rather than no quest page, or no game.
    saver->KeepCorrupt(key, why);
    return false;
}

void UIPageDailyQuest::ChooseAfresh() {
    questContainer->ChooseAndInitRandomQuests(static_cast<int>(cells.size()));
    chosenQuests = questContainer->GetChosenQuests();
    indexes.clear();
    // Positions follow the order of chosenQuests, so a restored choice gives each cell the same
    // quest again.
    for (const auto& quest : chosenQuests) indexes.push_back(questContainer->IndexOf(quest));
    // The cast reaches the plain vector inside the Fresh wrapper, which is what the JSON array is
    // built from.
    saver->Save(std::string(PlayerPrefsKey::ChosenQuestsIndex),
                engine::Json(static_cast<const std::vector<int>&>(indexes)).dump());
}

engine::Task<> UIPageDailyQuest::OnShow() {
    for (const auto& cell : cells)
        if (cell) cell->Show();
    if (auto* bonus = completedAllQuest.get_or_null()) bonus->Show();
    co_await UIPageFadeCanvasGroup::OnShow();
    // Sorting waits for the fade-in to finish, so the cells slide to their slots on a page already
    // in view.
    ReorderCells();
    PageActions::BannerToMrec();
}

engine::Task<> UIPageDailyQuest::OnHide() {
    PageActions::MrecToBanner();
    co_await UIPageFadeCanvasGroup::OnHide();
    // The cells are hidden only after the fade-out, so they remain in place while the page
    // disappears.
    for (const auto& cell : cells)
        if (cell) cell->Hide();
}

engine::Task<> UIPageDailyQuest::ClickCloseHandler() {
    PageActions::PlayClick(ClickButtonSfx);
    co_await Hide();
}

void UIPageDailyQuest::OnCellClaimed() {
    // The claim is in the quest's progress and the currency table: both go to the store now,
    // beside the day's choice.
    IRewardCommit::Commit();
    UpdateHomeBadge();
    ReorderCells();
    if (auto* bonus = completedAllQuest.get_or_null()) bonus->Show();
}

void UIPageDailyQuest::UpdateHomeBadge() {
    // A game without the home page (a test of this page alone) has no badge to update.
    if (!UIManager::Instance) return;
    for (UIPage* page : UIManager::Instance->Pages())
        if (auto* home = dynamic_cast<UIPageHome*>(page)) home->UpdateDailyQuestNotifications();
}

void UIPageDailyQuest::ReorderCells() {
    // One stable three-way partition: claimable cells in reverse, those in progress in their
    // order, finished ones in the order met.
    std::vector<engine::Ref<UIDailyQuestCell>> claimable, inProgress, finished;
    for (const auto& cell : cells) {
        // Empty references are left out of the rebuilt list, which is why cells[i] is used below
        // without a check.
        if (!cell) continue;
        // Finished is tested first: a completed, claimed quest may still report its current step
        // as completed and would otherwise be listed as claimable.
        if (cell->IsCompleted() && cell->IsClaimed())
            finished.push_back(cell);
        else if (cell->IsCompletedCurrentStep())
            claimable.push_back(cell);
        else
            inProgress.push_back(cell);
    }
    // Take cells A to E with A finished and B and D claimable: the new order is D, B, C, E, A.
    cells.clear();
    cells.insert(cells.end(), claimable.rbegin(), claimable.rend());
    cells.insert(cells.end(), inProgress.begin(), inProgress.end());
    cells.insert(cells.end(), finished.begin(), finished.end());
    // Stops at the shorter list: a cell without a slot keeps its position on screen, and a spare
    // slot stays unused.
    for (size_t i = 0; i < cells.size() && i < cellPositions.size(); ++i) {
        if (!cellPositions[i]) continue;
        cells[i]->MoveTo(cellPositions[i]->localPosition().y, static_cast<int>(i), moveDuration,
                         moveEase);
    }
}
