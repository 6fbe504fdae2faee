#pragma once

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

// The popup that shows the whole answer of a list hint.
class UIPageAnswer : public UIPageFadeCanvasGroup {
public:
    engine::Ref<engine::Text> answerText;

    // Shows the text with the underscore rule of UpperAfterUnderscore.
    void SetAnswer(const std::string& answer);

    // Each underscore and the character after it become that character, upper-cased when it is a
    // lower-case letter of any script ("_paris" gives "Paris"); a final underscore stays. Lets a
    // translator mark the letters to capitalise without knowing the language's case rules.
    static std::string UpperAfterUnderscore(const std::string& text);

    KW_REFLECT(UIPageAnswer, UIPageFadeCanvasGroup, answerText, SetAnswer)
};
