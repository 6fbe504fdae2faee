/*
 * Puts the given hint into the page's text, replacing what it showed.
 */
#include "game/ui/UIPageHint.h"

void UIPageHint::SetHint(const std::string& hint) {
    hintText->SetText(hint);
}
