#pragma once
// The popup that shows the whole answer of a list hint. Game time stands still while it is up;
// the banners stay as they are.

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageAnswer : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* CLICK_BUTTON_SFX_KEY = "ClickButton";

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Button> closeButton;

    // Shows the text with the underscore rule of UpperAfterUnderscore.
    void SetAnswer(const std::string& answer);

    // Each underscore and the character after it become that character, upper-cased when it is a
    // lower-case letter of any script ("_paris" gives "Paris"); a final underscore stays. Lets a
    // translator mark the letters to capitalise without knowing the language's case rules.
    static std::string UpperAfterUnderscore(const std::string& text);

    KW_REFLECT(UIPageAnswer, UIPageFadeCanvasGroup, content, closeButton, SetAnswer)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> ClickCloseHandler();
};
