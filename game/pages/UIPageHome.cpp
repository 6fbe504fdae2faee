/*
 * Builds the level grid out of copied rows, keeps its cells in step with the level repository, and
 * drives the buttons, badges, totals, music and cover around it. OnInit wires the buttons; OnShow
 * subscribes to the repositories, refreshes the grid and repaints the totals and badges; OnHide
 * closes the cover and then drops the subscriptions. Building runs from RefreshCells through
 * SpawnMoreCellIfNeeded to SpawnRow, which share `cells` and `adsPositions_`. A slot number counts
 * levels and adverts together, while an index into `cells` leaves the adverts out, so the two
 * differ after the first advert.
 */
#include "game/pages/UIPageHome.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UITweens.h"
#include "game/ads/ManagerAds.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageSetting.h"
#include "game/pages/UIPageStarChest.h"
#include "game/pages/UIPageUnlockLevel.h"
#include "game/ui/ImageFade.h"

// ---- life cycle ----

engine::Task<> UIPageHome::OnInit() {
    co_await UIPage::OnInit();
    SetActiveFadeGroup(false);
    WireButton(settingButton, "settingButton",
               [this] { PlayClickSoundAndShowUI<UIPageSetting>(); });
    WireButton(giftButton, "giftButton", [this] { PlayClickSoundAndShowUI<UIPageGift>(); });
    WireButton(levelChestsButton, "levelChestsButton",
               [this] { PlayClickSoundAndShowUI<UIPageLevelChest>(); });
    WireButton(starChestsButton, "starChestsButton",
               [this] { PlayClickSoundAndShowUI<UIPageStarChest>(); });
    WireButton(unlockAllLevelsButton, "unlockAllLevelsButton",
               [this] { PlayClickSoundAndShowUI<UIPageUnlockLevel>(); });
    WireButton(dailyQuestsButton, "dailyQuestsButton",
               [this] { PlayClickSoundAndShowUI<UIPageDailyQuest>(); });
    WireButton(scrollUpButton, "scrollUpButton", [this] { ScrollUp(); });
    WireButton(scrollDownButton, "scrollDownButton", [this] { ScrollDown(); });
    // Added here and not in RegisterEvents, so hiding the page does not remove it.
    Messenger::AddListener(
        Message::ClickSelectLevel, [this] { ClickSelectLevelHandler(); }, this);
}

// The order matters in two places: RefreshCells must come before SetNativePosition, because rows
// it spawns join the same content and would upset the sibling indices, and the cover fades only
// once the base show has finished. The blocker is switched off first, since a level pick before
// the last hide may have left it on.
engine::Task<> UIPageHome::OnShow() {
    if (auto* blocker = preventedClickGameObject.get_or_null()) blocker->SetActive(false);
    ServiceLocator::Get<IAudioService>()->Play(backgroundMusic, AudioType::Music, true);
    RegisterEvents();
    RefreshCells();
    SetNativePosition();
    UpdateTotalHints();
    UpdateTotalStarText();
    UpdateNotifications();
    UpdateUnlockAllLevelsButtonState();
    UpdateLevelChestButtonProgress();
    UpdateStarChestButtonProgress();
    co_await UIPage::OnShow();
    // Not awaited: the show completes while the cover is still clearing.
    FadeOut();
    TryShowBanner();
}

// The cover is fully closed before the base page hides, so the grid goes away behind it. Music and
// subscriptions last until then, which means an unlock or a hint change during the fade still
// reaches the cells and the text.
engine::Task<> UIPageHome::OnHide() {
    co_await FadeIn();
    co_await UIPage::OnHide();
    ServiceLocator::Get<IAudioService>()->Stop(backgroundMusic);
    UnregisterEvents();
}

// A button the scene left unset is skipped on its own; the others are still wired.
void UIPageHome::WireButton(const engine::Ref<engine::Button>& button, const char* field,
                            std::function<void()> handler) {
    if (CheckReference(*this, button.alive(), field))
        button->onClick.AddListener(std::move(handler), this);
}

// The flag keeps a second show without a hide between from subscribing twice. That would overwrite
// the stored ids, and the first set of listeners could no longer be removed.
void UIPageHome::RegisterEvents() {
    if (registered_) return;
    registered_ = true;
    unlockSubscription_ = levelRepository->OnUnlockLevel.Add(
        [this](const std::string& id) { OnUnlockLevelHandler(id); }, this);
    unlockAllSubscription_ = levelRepository->OnUnlockedAllLevelsTemporary.Add(
        [this] { OnUnlockAllLevelsTemporaryHandler(); }, this);
    currencySubscription_ = currencyRepository->OnCurrencyChanged().Add(
        [this](CurrencyType type) { OnCurrencyChangedHandler(type); }, this);
}

void UIPageHome::UnregisterEvents() {
    if (!registered_) return;
    registered_ = false;
    levelRepository->OnUnlockLevel.Remove(unlockSubscription_);
    levelRepository->OnUnlockedAllLevelsTemporary.Remove(unlockAllSubscription_);
    currencyRepository->OnCurrencyChanged().Remove(currencySubscription_);
}

void UIPageHome::OnCurrencyChangedHandler(CurrencyType type) {
    if (type == CurrencyType::Hint) UpdateTotalHints();
}

void UIPageHome::TryShowBanner() {
    if (auto ads = ManagerAds::ins()) ads->ShowBanner();
}

std::vector<std::string> UIPageHome::GetAudiosNames() const {
    return audioContainer ? audioContainer->GetAllIds() : std::vector<std::string>{};
}

// ---- totals and badges ----

void UIPageHome::UpdateNotifications() {
    UpdateLevelChestNotifications();
    UpdateStarChestNotifications();
    UpdateGiftNotifications();
    UpdateDailyQuestNotifications();
}

void UIPageHome::UpdateLevelChestNotifications() {
    if (!isShown) return;
    auto* chest = UIManager::Instance->GetPage<UIPageLevelChest>();
    // More than 9 is the same as a full NumberLevelsPerChest of 10: with 9 unpaid levels the badge
    // stays off, with 10 it comes on. The two numbers have to change together.
    ShowBadge(levelChestsNotifications, levelChestsAnimator,
              chest->CalculateNumberOfNewCompletedLevels() > 9, "levelChestsNotifications");
}

void UIPageHome::UpdateStarChestNotifications() {
    if (!isShown) return;
    ShowBadge(starChestsNotifications, starChestsAnimator,
              UIManager::Instance->GetPage<UIPageStarChest>()->HasChest(),
              "starChestsNotifications");
}

void UIPageHome::UpdateGiftNotifications() {
    if (!isShown) return;
    ShowBadge(giftNotifications, giftAnimator,
              UIManager::Instance->GetPage<UIPageGift>()->CanReceiveGift(), "giftNotifications");
}

void UIPageHome::UpdateDailyQuestNotifications() {
    if (!isShown) return;
    ShowBadge(dailyQuestNotifications, dailyQuestAnimator,
              UIManager::Instance->GetPage<UIPageDailyQuest>()->CanClaimQuests(),
              "dailyQuestNotifications");
}

void UIPageHome::ShowBadge(const engine::Ref<engine::GameObject>& badge,
                           const engine::Ref<engine::Animator>& animator, bool on,
                           const char* field) {
    if (CheckReference(*this, badge.alive(), field)) badge->SetActive(on);
    // The animator is optional and plays whether the badge went on or off.
    if (auto* a = animator.get_or_null()) a->Play(NotificationAnimationName);
}

void UIPageHome::UpdateTotalStarText() {
    if (CheckReference(*this, totalStarText.alive(), "totalStarText"))
        totalStarText->SetText(std::to_string(levelRepository->GetTotalStars()));
}

void UIPageHome::UpdateTotalHints() {
    SetTotalHints(currencyRepository->GetAmount(CurrencyType::Hint));
}

void UIPageHome::SetTotalHints(int number) {
    if (CheckReference(*this, totalHintText.alive(), "totalHintText"))
        totalHintText->SetText(std::to_string(number));
}

// Only the presence of the key counts; the value stored under it is not read here.
bool UIPageHome::IsUnlockedAllLevels() const {
    return saver->Has(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime);
}

// During the unlock the button stays where it is but takes no presses. Runs at each show and again
// when the repository reports the temporary unlock, so the button goes dead without the page being
// reopened.
void UIPageHome::UpdateUnlockAllLevelsButtonState() {
    if (auto* a = unlockAllLevelsAnimator.get_or_null()) a->Play(IdleAnimationName);
    if (!CheckReference(*this, unlockAllLevelsButton.alive(), "unlockAllLevelsButton")) return;
    if (IsUnlockedAllLevels()) {
        unlockAllLevelsButton->interactable = false;
        return;
    }
    unlockAllLevelsButton->gameObject()->SetActive(true);
    unlockAllLevelsButton->interactable = true;
}

void UIPageHome::UpdateLevelChestButtonProgress() {
    UIManager::Instance->GetPage<UIPageLevelChest>()->UpdateProgression();
}

void UIPageHome::UpdateStarChestButtonProgress() {
    UIManager::Instance->GetPage<UIPageStarChest>()->UpdateProgression();
}

// ---- scrolling, the cover and the blocker ----

void UIPageHome::ScrollUp() {
    ScrollTo({0, 1});
}

void UIPageHome::ScrollDown() {
    ScrollTo({0, 0});
}

void UIPageHome::ScrollTo(const engine::Vector2& position) {
    ServiceLocator::Get<IAudioService>()->Play(clickButtonSfxName, AudioType::Sfx);
    // Ends a scroll still under way, so pressing up and then down does not leave two tweens
    // pulling the same scroll view in opposite directions.
    scrollTween.Kill();
    if (!CheckReference(*this, scrollRect.alive(), "scrollRect")) return;
    // The scroll view is the tween's target, so a drag that begins kills it.
    scrollTween = engine::TweenNormalizedPosition(*scrollRect, position, 1)
                      .SetEase(engine::Ease::OutQuad)
                      .SetOwner(this);
}

engine::Task<> UIPageHome::FadeIn() {
    SetActiveFadeGroup(true);
    co_await FadeImageAlpha(*this, fadeBg, "fadeBg", fadeBgTween, 0, 1, fadeInDuration, fadeInEase,
                            false);
}

void UIPageHome::FadeOut() {
    // The cover stays active and clear afterwards; the scene keeps it from taking touches.
    FadeImageAlpha(*this, fadeBg, "fadeBg", fadeBgTween, 1, 0, fadeOutDuration, fadeOutEase, false)
        .Forget();
}

void UIPageHome::SetActiveFadeGroup(bool active) {
    if (CheckReference(*this, fadeBg.alive(), "fadeBg")) fadeBg->gameObject()->SetActive(active);
}

// The blocker stays on until the next OnShow, so a second cell cannot be picked while the page is
// leaving.
void UIPageHome::ClickSelectLevelHandler() {
    if (CheckReference(*this, preventedClickGameObject.alive(), "preventedClickGameObject"))
        preventedClickGameObject->SetActive(true);
}

// ---- the grid ----

std::vector<int> UIPageHome::CheckedAdsPositions(int totalLevel) const {
    // Filters in two passes: first negative and repeated entries go, then those past the end of
    // the grid. With 5 levels and the entries 1, 8 and 6 there are 8 slots, numbered 0 to 7, so 8
    // is dropped; 7 slots remain, 6 is the last of them, and both 1 and 6 are kept.
    std::vector<int> kept;
    auto drop = [](int p, const char* why) {
        engine::Log::Warning("UIPageHome: the advert slot " + std::to_string(p) +
                             " of cellAdsPositions is " + why + "; it is left out");
    };
    for (int p : cellAdsPositions) {
        if (p < 0)
            drop(p, "negative");
        else if (std::find(kept.begin(), kept.end(), p) != kept.end())
            drop(p, "repeated");
        else
            kept.push_back(p);
    }
    // The grid has a slot for every level and every advert: the highest slots go first, since
    // each one left out takes a slot away.
    for (;;) {
        auto last = std::max_element(kept.begin(), kept.end());
        int slots = totalLevel + static_cast<int>(kept.size());
        // The empty list is tested before `last` is read. If the highest entry fits, the lower
        // ones do too, so the loop can stop there.
        if (last == kept.end() || *last < slots) break;
        drop(*last, ("past the last slot (" + std::to_string(slots - 1) + ")").c_str());
        kept.erase(last);
    }
    return kept;
}

// Cell i takes level i. The bound on `levels` keeps the spare cell of an odd grid out, and the
// active test passes over cells that are switched off.
void UIPageHome::RefreshCells() {
    const int levels = levelRepository->NumberOfLevels();
    SpawnMoreCellIfNeeded(levels);
    for (int i = 0; i < levels && i < static_cast<int>(cells.size()); ++i) {
        UIHomeCell* cell = cells[i].get_or_null();
        if (cell && cell->gameObject()->activeSelf())
            RefreshCell(*cell, levelRepository->GetLevelByIndex(i), i);
    }
}

// Does nothing once there are enough cells, so an ordinary later show reuses the rows already
// built. If the row template or the content is missing, no row is made and RefreshCells works with
// the cells there are.
void UIPageHome::SpawnMoreCellIfNeeded(int totalLevel) {
    if (static_cast<int>(cells.size()) >= totalLevel) return;
    if (!CheckReference(*this, prefab.alive(), "prefab") ||
        !CheckReference(*this, scrollRect.alive() && scrollRect->content.alive(),
                        "scrollRect with a content"))
        return;
    // Must be set before the first SpawnRow, which reads it through TryGetCellAdsPosition.
    adsPositions_ = CheckedAdsPositions(totalLevel);
    // Counts slots, not rows. On an empty grid, 5 levels and adverts at 1 and 6 give 7: three full
    // rows and one more for slot 6.
    const int n =
        totalLevel - static_cast<int>(cells.size()) + static_cast<int>(adsPositions_.size());
    for (int r = 0; r < n / 2; ++r) {
        // Taken before SpawnRow appends to `cells`, so SwitchOnRow starts at the new row's first
        // level cell.
        const size_t first = cells.size();
        SwitchOnRow(*SpawnRow(r), first, totalLevel);
    }
    if (n % 2 == 1) {
        const size_t first = cells.size();
        UIHomeCollumn* row = SpawnRow(n / 2);
        // The last row has one slot too many. In a grid built from empty that slot lies past every
        // kept advert, so it is a level cell and the last one pushed. It remains in `cells` but
        // switched off: for the 7 slots above, slot 7 becomes the sixth entry after five levels.
        if (!cells.empty())
            if (UIHomeCell* extra = cells.back().get_or_null())
                extra->gameObject()->SetActive(false);
        SwitchOnRow(*row, first, totalLevel);
    }
}

void UIPageHome::SwitchOnRow(UIHomeCollumn& row, size_t firstCell, int totalLevel) {
    // The marks a level does not show are switched off while the row is still off, so they are
    // never woken only to be put away again; RefreshCells then fills the cells as before.
    const size_t levels =
        static_cast<size_t>(std::min(totalLevel, levelRepository->NumberOfLevels()));
    // The second bound stops before the spare cell, which has no level to look up.
    for (size_t i = firstCell; i < cells.size() && i < levels; ++i) {
        UIHomeCell* cell = cells[i].get_or_null();
        if (cell && cell->gameObject()->activeSelf())
            SetCellMarks(*cell, levelRepository->GetLevelByIndex(static_cast<int>(i)),
                         static_cast<int>(i));
    }
    row.gameObject()->SetActive(true);
}

// Returns the row still switched off, with its level cells already appended to `cells`; the caller
// has to pass it to SwitchOnRow.
UIHomeCollumn* UIPageHome::SpawnRow(int rowIndex) {
    // The template is switched off before copying so that the copy starts off as well and its
    // cells can be set up before they wake.
    prefab->gameObject()->SetActive(false);
    engine::GameObject* copy =
        engine::GameObject::Instantiate(prefab->gameObject(), scrollRect->content.get());
    auto* row = copy->GetComponent<UIHomeCollumn>();
    // Every slot starts as a level cell with its advert off, whatever state the template was saved
    // in; the advert columns are then swapped over.
    for (auto& cell : row->cells)
        if (auto* c = cell.get_or_null()) c->gameObject()->SetActive(true);
    for (auto& ad : row->adsCell)
        if (auto* a = ad.get_or_null()) a->SetActive(false);
    std::vector<int> columns;
    if (TryGetCellAdsPosition(rowIndex, columns)) {
        for (int c : columns) {
            if (c < static_cast<int>(row->cells.size()))
                if (auto* cell = row->cells[c].get_or_null()) cell->gameObject()->SetActive(false);
            if (c < static_cast<int>(row->adsCell.size()))
                if (auto* ad = row->adsCell[c].get_or_null()) ad->SetActive(true);
        }
    }
    // Tests the cell's own flag, which is on even though the row is still off. Advert slots are
    // skipped, and this is what keeps `cells` in play order without gaps.
    for (auto& cell : row->cells)
        if (auto* c = cell.get_or_null(); c && c->gameObject()->activeSelf()) cells.push_back(cell);
    return row;
}

bool UIPageHome::TryGetCellAdsPosition(int row, std::vector<int>& positionInRows) const {
    positionInRows.clear();
    positionInRows.reserve(2);
    // Two slots to a row: slot 5 is row 2, column 1; slot 6 is row 3, column 0.
    for (int p : adsPositions_)
        if (p / 2 == row) positionInRows.push_back(p % 2);
    return !positionInRows.empty();
}

// `order` counts from 1, so index 0 gives 1. The id stored here is what OnUnlockLevelHandler
// compares later, so a cell that was never refreshed cannot be found by its level.
void UIPageHome::RefreshCell(UIHomeCell& cell, const LevelRuntime& level, int index) {
    cell.order = index + 1;
    cell.UpdateTitle();
    cell.id = level.id;
    cell.SetIcon(GetIcon(level.id));
    SetCellMarks(cell, level, index);
}

void UIPageHome::SetCellMarks(UIHomeCell& cell, const LevelRuntime& level, int index) {
    cell.SetSpecialLevel(level.isSpecial);
    cell.SetStars(level.star);
    cell.SetHotLevel(level.isHot);
    UpdateCellStatus(cell, level, index);
}

// The first match wins, so a locked level shows as locked even if completed. With MaxLevelIndex at
// 4, an open unfinished level 4 is Incompleted, while an open unfinished level 2 gets None.
void UIPageHome::UpdateCellStatus(UIHomeCell& cell, const LevelRuntime& level, int index) {
    if (!levelRepository->IsUnlockedLevel(level.id))
        cell.SetStatus(UIHomeCellStatus::Locked);
    else if (level.IsCompleted())
        cell.SetStatus(UIHomeCellStatus::Completed);
    else if (index == levelRepository->MaxLevelIndex())
        cell.SetStatus(UIHomeCellStatus::Incompleted);
    else
        cell.SetStatus(UIHomeCellStatus::None);
}

void UIPageHome::OnUnlockLevelHandler(const std::string& id) {
    for (size_t i = 0; i < cells.size(); ++i) {
        UIHomeCell* cell = cells[i].get_or_null();
        if (cell && cell->id == id)
            RefreshCell(*cell, levelRepository->GetLevelById(id), static_cast<int>(i));
    }
}

// All native rows go to the end first, so the level rows close up and each index counts from a
// clean order. Entries should be listed by rising rowNumber: 2 then 5 land exactly there, but 5
// then 2 pushes the first one on to 6.
void UIPageHome::SetNativePosition() {
    for (auto& entry : nativeAdsPosList)
        if (auto* t = entry.trans.get_or_null()) t->SetAsLastSibling();
    for (auto& entry : nativeAdsPosList)
        if (auto* t = entry.trans.get_or_null()) t->SetSiblingIndex(entry.rowNumber);
}

// Without a container the result is null, and RefreshCell hands that to the cell as its icon.
std::shared_ptr<engine::Sprite> UIPageHome::GetIcon(const std::string& id) const {
    return icons ? icons->GetIcon(id) : nullptr;
}
