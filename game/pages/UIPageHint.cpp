#include "game/pages/UIPageHint.h"

void UIPageHint::SetHint(const std::string& hint) {
    hintText->SetText(hint);
}
