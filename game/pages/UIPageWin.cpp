#include "game/pages/UIPageWin.h"

#include "game/core/EditorReference.h"
#include "game/core/Message.h"

void UIPageWin::SetIcon(const std::string& id) {
    ShowLevelIcon(*this, icons, icon, id);
}

void UIPageWin::SetWinText(const std::string& text) {
    if (CheckReference(*this, winText.alive(), "winText")) winText->SetText(text);
}

void UIPageWin::SetNumberActiveStars(int number) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].get_or_null()) star->SetActive(static_cast<int>(i) < number);
}

engine::Task<> UIPageWin::OnInit() {
    co_await UIPage::OnInit();
    Messenger::AddListener(
        Message::SetWinText, [this](std::string text) { SetWinText(text); }, this);
}
