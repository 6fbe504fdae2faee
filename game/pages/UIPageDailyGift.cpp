/*
 * Runs the daily gift row from stored progress to payout. OnInit restores the last claim time and
 * the number of days taken, starts the row over when that is due, and saves the result. OnShow
 * opens a new showing, and both buttons lead to ClaimGift, which pays the cell at
 * numberOfReceivedDays, advances the progress and hides the page. The time decides whether a day
 * is due and the number decides which cell it is, so a successful claim moves both together.
 */
#include "game/pages/UIPageDailyGift.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedDate.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/GiftPayout.h"
#include "game/pages/PageActions.h"
#include "game/services/ILocalizationService.h"

int UIPageDailyGift::DaysSinceLastReceived() const {
    return (engine::Clock::Now() - lastReceivedTime).Days();
}

bool UIPageDailyGift::IsReceivedToday() const {
    return DaysSinceLastReceived() < 1;
}

bool UIPageDailyGift::CanClaim() const {
    // The size check also keeps ClaimGift's index in range: with seven cells and seven days taken
    // there is no cell 7 to pay.
    return !IsReceivedToday() && numberOfReceivedDays < static_cast<int>(dailyGiftCells.size());
}

engine::Task<> UIPageDailyGift::OnInit() {
    PageActions::OnClick(*this, claimButton, "claimButton", [this] { ClaimGift(1).Forget(); });
    PageActions::OnClick(*this, claimX2Button, "claimX2Button", [this] { ClaimX2Handler(); });
    co_await UIPageFadeCanvasGroup::OnInit();
    // Runs before the cells initialise, so they start with only the gifts that can be paid.
    DropUnpayableGifts();
    for (const auto& cell : dailyGiftCells)
        if (auto* c = cell.get_or_null()) c->Initialize();
    SetAllCellHeaders();
    // The default makes a first start count as one day since the last claim: a gift is due at
    // once, yet the two-day limit that restarts the row is not reached.
    lastReceivedTime = LoadSavedDate(*saver, PlayerPrefsKey::LastReceivedDailyGiftTime,
                                     engine::Clock::Now().AddDays(-1));
    const int saved = saver->Load<int>(PlayerPrefsKey::NumberOfReceivedDailyGiftDays, 0);
    // A saved 9 is read as 7 and a saved -3 as 0, which keeps the cell comparisons and the claim
    // index meaningful.
    numberOfReceivedDays = std::clamp(saved, 0, NumberDaysInWeek);
    if (numberOfReceivedDays != saved)
        engine::Log::Warning("UIPageDailyGift: " + std::to_string(saved) +
                             " days taken is outside the row; read as " +
                             std::to_string(static_cast<int>(numberOfReceivedDays)));
    ResetProgressIfOverADayAndOutLimitation();
    SaveKeys();
    saver->Save();
    RefreshCellsState();
    ServiceLocator::Get<ILocalizationService>()->OnLanguageChanged().Add(
        [this] { OnLocalizationChangedHandler(); }, this);
}

void UIPageDailyGift::DropUnpayableGifts() {
    for (const auto& cell : dailyGiftCells) {
        auto* c = cell.get_or_null();
        if (!c) continue;
        auto& gifts = c->MutableGifts();
        std::erase_if(gifts, [this, c](const CurrencyGift& gift) {
            if (currencyRepository->HasCurrency(gift.type)) return false;
            engine::Log::Warning("UIPageDailyGift: " + c->gameObject()->name + " offers " +
                                 std::string(engine::EnumToName(gift.type).value_or("?")) +
                                 ", which the game does not keep; the gift is left out");
            // The label is blanked here because the reference to it goes away with the erased
            // entry.
            if (auto* t = gift.text.get_or_null()) t->SetText("");
            return true;
        });
    }
}

void UIPageDailyGift::OnLocalizationChangedHandler() {
    SetAllCellHeaders();
}

void UIPageDailyGift::SetAllCellHeaders() {
    // A translation with a stray brace shows as it stands rather than stopping the page.
    const std::string format =
        ServiceLocator::Get<ILocalizationService>()->Localize(HeaderIDLocalization);
    for (size_t i = 0; i < dailyGiftCells.size(); ++i)
        if (auto* c = dailyGiftCells[i].get_or_null())
            c->SetHeaderText(engine::FormatSafe(format, static_cast<int>(i) + 1));
}

// With 3 days taken, one day's gap keeps the 3 and two days' gap sets it to 0. With all 7 taken,
// one day is enough. On the day of a claim nothing resets, so a finished row still shows as
// received.
void UIPageDailyGift::ResetProgressIfOverADayAndOutLimitation() {
    const int days = DaysSinceLastReceived();
    if (days >= 1 &&
        (days >= LimitOfReceivedTimeInDays || numberOfReceivedDays >= NumberDaysInWeek))
        numberOfReceivedDays = 0;
}

void UIPageDailyGift::SaveKeys() {
    saver->Save(PlayerPrefsKey::LastReceivedDailyGiftTime,
                DateTimeExtension::ToStringInvariantCulture(lastReceivedTime));
    saver->Save(PlayerPrefsKey::NumberOfReceivedDailyGiftDays,
                static_cast<int>(numberOfReceivedDays));
}

void UIPageDailyGift::RefreshCellsState() {
    for (size_t i = 0; i < dailyGiftCells.size(); ++i) UpdateCellState(static_cast<int>(i));
}

void UIPageDailyGift::UpdateCellState(int index) {
    auto* cell = dailyGiftCells[index].get_or_null();
    if (!cell) return;
    // Every mark is cleared first, so the method can be repeated at will. With 2 days taken, cells
    // 0 and 1 show as received, cell 2 gets the outline and live button or the tomorrow tag, and
    // later cells stay plain.
    cell->SetActiveTomorrowTag(false);
    cell->SetInteractableReceiveButton(false);
    cell->SetActiveReceivedGameObjects(false);
    cell->SetActiveOutline(false);
    if (index < numberOfReceivedDays) {
        cell->SetActiveReceivedGameObjects(true);
    } else if (index == numberOfReceivedDays) {
        if (DaysSinceLastReceived() >= 1) {
            cell->SetActiveOutline(true);
            cell->SetInteractableReceiveButton(true);
        } else {
            cell->SetActiveTomorrowTag(true);
        }
    }
}

void UIPageDailyGift::UpdateButtonsState() {
    const bool live = !IsReceivedToday();
    if (auto* b = claimButton.get_or_null()) b->interactable = live;
    if (auto* b = claimX2Button.get_or_null()) b->interactable = live;
}

engine::Task<> UIPageDailyGift::OnShow() {
    // The number rises before the fade-in, so a reward requested in an earlier showing no longer
    // matches from here on.
    showing_ = showing_ + 1;
    claimed_ = false;
    UpdateButtonsState();
    co_await UIPageFadeCanvasGroup::OnShow();
    RefreshCellsState();
}

void UIPageDailyGift::ClaimX2Handler() {
    // Nothing changes until the reward: an advert not ready or closed early leaves both claims.
    const int showing = showing_;
    PageActions::ShowRewarded(*this, [this, showing] {
        if (showing == showing_) OnShowRewardedSuccessHandler(true);
    });
}

void UIPageDailyGift::OnShowRewardedSuccessHandler(bool) {
    ClaimGift(2).Forget();
}

// A payment exception becomes false instead of leaving the coroutine, so ClaimGift still reaches
// its Hide.
bool UIPageDailyGift::AddCurrency(const std::vector<CurrencyGift>& gifts) {
    try {
        for (const CurrencyGift& gift : gifts)
            currencyRepository->AddAmount(gift.type, gift.amount);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UIPageDailyGift: the gift could not be paid: ") + e.what());
        return false;
    }
}

engine::Task<> UIPageDailyGift::ClaimGift(int multiplier) {
    // The showing's first claim is the only one; a late reward after a plain claim finds it taken.
    if (claimed_ || !isShown) co_return;
    // Set before the first wait, so another click during the fade-out returns at the check above.
    claimed_ = true;
    std::vector<CurrencyGift> gifts;
    if (CanClaim()) {
        const int n = numberOfReceivedDays;
        // The gifts are copied with scaled amounts, leaving the cell's own list as it was: a gift
        // of 3 claimed doubled pays 6, and the next plain claim of that cell pays 3.
        for (const CurrencyGift& gift : dailyGiftCells[n]->GetGifts())
            gifts.push_back({gift.type, gift.amount * multiplier, {}});
        PageActions::PlayClick(ClickButtonSfxKey);
        if (AddCurrency(gifts)) {
            // The day counts once paid, and is committed with the currency it paid.
            dailyGiftCells[n]->ChangeStatus(true);
            lastReceivedTime = engine::Clock::Now();
            numberOfReceivedDays = n + 1;
            GiftPayout::Commit([this] { SaveKeys(); });
            RefreshCellsState();
        } else {
            // An empty list stops the icons below from flying for a gift that was not paid.
            gifts.clear();
        }
    }
    // Paid or not, the page goes: it has no other way out.
    co_await Hide();
    PageActions::PlayClick(CollectPointsSfxKey);
    // Testing for presence gives one flight per currency, even when a day lists the same currency
    // twice.
    auto has = [&gifts](CurrencyType type) {
        return std::any_of(gifts.begin(), gifts.end(),
                           [type](const CurrencyGift& g) { return g.type == type; });
    };
    if (has(CurrencyType::Hint)) GiftPayout::FlyIn(CurrencyType::Hint);
    if (has(CurrencyType::BoosterTimer)) GiftPayout::FlyIn(CurrencyType::BoosterTimer);
}
