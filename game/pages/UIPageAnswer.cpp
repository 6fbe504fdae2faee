/*
 * Holds game time still around the fades of a popup and turns marked-up answer text into what the
 * popup displays.
 */
#include "game/pages/UIPageAnswer.h"

#include "engine/core/Time.h"
#include "engine/data/TextCase.h"
#include "engine/data/Utf8.h"
#include "game/core/EditorReference.h"
#include "game/pages/PageActions.h"

void UIPageAnswer::SetAnswer(const std::string& answer) {
    if (CheckReference(*this, content.alive(), "content"))
        content->SetText(UpperAfterUnderscore(answer));
}

engine::Task<> UIPageAnswer::OnInit() {
    co_await UIPageFadeCanvasGroup::OnInit();
    PageActions::OnClick(*this, closeButton, "closeButton",
                         [this] { ClickCloseHandler().Forget(); });
}

engine::Task<> UIPageAnswer::OnShow() {
    engine::Time::SetTimeScale(0);
    co_await UIPageFadeCanvasGroup::OnShow();
}

engine::Task<> UIPageAnswer::OnHide() {
    co_await UIPageFadeCanvasGroup::OnHide();
    // Set after the fade out, so the game stays still until the popup has gone. The scale becomes
    // 1 whatever it was before the popup.
    engine::Time::SetTimeScale(1);
}

engine::Task<> UIPageAnswer::ClickCloseHandler() {
    PageActions::PlayClick(CLICK_BUTTON_SFX_KEY);
    co_await Hide();
}

std::string UIPageAnswer::UpperAfterUnderscore(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Copying byte by byte keeps other scripts whole, since no byte of a multi-byte UTF-8
        // character equals an underscore.
        if (text[i] != '_' || i + 1 == text.size()) {
            out += text[i++];
            continue;
        }
        engine::utf8::CodePoint next = engine::utf8::DecodeAt(text, i + 1);
        if (next.valid && engine::IsLowerCase(next.value))
            engine::utf8::Append(out, engine::ToUpperInvariant(next.value));
        else
            out.append(text, i + 1, next.length);  // bytes that are not UTF-8 pass unchanged
        // Steps over the underscore and the whole character after it. In "a__b" the second
        // underscore is that character, not a new mark, so the result is "a_b".
        i += 1 + next.length;
    }
    return out;
}
