/*
 * Turns presses on the debug strip into hints, a gift popup or a message that starts a level.
 * OnInit binds the buttons; the play button passes the field's text through LevelIndexOf and
 * broadcasts only when that yields an index.
 */
#include "game/pages/UIPageCheat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/data/TextParse.h"
#include "game/core/Message.h"
#include "game/pages/PageActions.h"
#include "game/pages/UIPageRewardGift.h"
#include "game/ui/UIManager.h"

engine::Task<> UIPageCheat::OnInit() {
    co_await UIPage::OnInit();
    PageActions::OnClick(*this, cheatButton, "cheatButton", [this] { ClickCheatButtonHandler(); });
    PageActions::OnClick(*this, playButton, "playButton", [this] { ClickPlayHandler(); });
    PageActions::OnClick(*this, hintButton, "hintButton", [this] { ClickHintButtonHandler(); });
    PageActions::OnClick(*this, rewardGiftButton, "rewardGiftButton",
                         [this] { ClickRewardGiftHandler(); });
}

void UIPageCheat::ClickHintButtonHandler() {
    if (currencyRepository) currencyRepository->AddAmount(CurrencyType::Hint, HintsPerPress);
}

void UIPageCheat::ClickRewardGiftHandler() {
    auto* gift = UIManager::Instance->GetPage<UIPageRewardGift>();
    // Both amounts are set before Show, so the page has them when it opens.
    gift->SetHintAmount(RewardGiftHints);
    gift->SetBoosterAmount(RewardGiftBoosters);
    gift->Show().Forget();
}

std::optional<int> UIPageCheat::LevelIndexOf(const std::string& typed) {
    std::optional<int32_t> number = engine::TryParseInt32(typed);
    if (!number) return std::nullopt;
    // The lowest number has no number below it in an int: the flow's clamp takes it as the first.
    const int64_t index = int64_t{*number} - 1;
    // The subtraction is done in 64 bits because -2147483648 less one overflows an int; the max
    // brings -2147483649 back to -2147483648. "7" gives 6, and "0" gives -1, which is passed on as
    // it is.
    return static_cast<int>(std::max<int64_t>(index, std::numeric_limits<int>::min()));
}

void UIPageCheat::ClickPlayHandler() {
    if (!inputField.alive()) return;
    if (std::optional<int> index = LevelIndexOf(inputField->text))
        Messenger::Broadcast(Message::PlayLevel, *index);
}
