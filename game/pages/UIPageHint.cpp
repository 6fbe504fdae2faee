#include "game/pages/UIPageHint.h"

#include "game/core/EditorReference.h"

void UIPageHint::SetHint(const std::string& hint) {
    if (CheckReference(*this, hintText.alive(), "hintText")) hintText->SetText(hint);
}
