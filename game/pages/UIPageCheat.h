#pragma once
// The debug strip along the top of the screen, for testers: a level number typed in its field
// and its play button start that level, its hint button adds three hints. Its other buttons are
// bound in the scene to the game manager's debug operations. Only the program's --debug flag
// shows it.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/ICurrencyRepository.h"
#include "game/ui/UIPage.h"

class UIPageCheat : public UIPage {
public:
    static constexpr int HintsPerPress = 3;
    static constexpr int RewardGiftHints = 3;
    static constexpr int RewardGiftBoosters = 1;

    engine::Ref<engine::Button> cheatButton;
    engine::Ref<engine::GameObject> cheatGo;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> hintButton;
    // Shows the reward gift with three hints and a booster.
    engine::Ref<engine::Button> rewardGiftButton;
    // The level number, counted from 1.
    engine::Ref<engine::InputField> inputField;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void ClickHintButtonHandler();
    void ClickRewardGiftHandler();
    // "PlayLevel" with the typed number less one; text that is no whole number sends nothing.
    void ClickPlayHandler();
    void ClickCheatButtonHandler() {}

    // The 0-based index of a typed level number ("7", " +7 "), held to the range of an int;
    // nothing for text that is not a whole number of 32 bits.
    static std::optional<int> LevelIndexOf(const std::string& typed);

    KW_REFLECT(UIPageCheat, UIPage, cheatButton, cheatGo, playButton, hintButton, rewardGiftButton,
               inputField)
    KW_INJECT(UIPage, currencyRepository)

protected:
    engine::Task<> OnInit() override;
};
