/*
 * Cuts a block of text into hint lines and sends either the first line still in use or the whole
 * numbered list to a UI page. SetText replaces only the raw text, so Init has to run after it for
 * the lines to change. Removed indexes are kept apart from the lines, and Init does not clear
 * them.
 */
#include "game/levels/ListHint.h"

#include <algorithm>

#include "engine/data/TextParse.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageHint.h"
#include "game/ui/UIManager.h"

namespace {

// Puts the text on the page, then shows it; nobody waits, so a failure goes to the log.
template <class Page, void (Page::*Set)(const std::string&)>
engine::Task<> ShowOn(std::string text) {
    Page* page = UIManager::Instance->GetPage<Page>();
    (page->*Set)(text);
    co_await page->Show();
}

}  // namespace

void ListHint::Init() {
    hints = engine::Split(hintText, '\n');
}

void ListHint::RemoveHint(int index) {
    removedHintIds.push_back(index);
}

void ListHint::SetText(std::string text) {
    hintText = std::move(text);
}

// With lines A, B, C and removed indexes 0 and 2, the result is B; the order of removal does not
// matter.
std::string ListHint::NextHintText() const {
    for (size_t i = 0; i < hints.size(); ++i) {
        int index = static_cast<int>(i);
        if (std::find(removedHintIds.begin(), removedHintIds.end(), index) == removedHintIds.end())
            return hints[i];
    }
    return "";
}

std::string ListHint::AnswerText() const {
    std::string text;
    for (size_t i = 0; i < hints.size(); ++i)
        text += std::to_string(i + 1) + ". " + hints[i] + "\n";
    return text;
}

void ListHint::GetNextHint() {
    ShowOn<UIPageHint, &UIPageHint::SetHint>(NextHintText()).Forget();
}

void ListHint::GetAnswer() {
    ShowOn<UIPageAnswer, &UIPageAnswer::SetAnswer>(AnswerText()).Forget();
}
