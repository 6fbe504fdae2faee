#pragma once
// The page that closes a won level: its icon, its win text and this win's stars.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIPage.h"

class UIPageWin : public UIPage {
public:
    engine::Ref<engine::Text> winText;
    // The star pictures in order.
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::shared_ptr<IconHomeContainer> icons;
    engine::Ref<engine::Image> icon;

    // The icon named like the level id, else the default one.
    void SetIcon(const std::string& id);
    // An already localized text; the "SetWinText" message sets it too, shown or not.
    void SetWinText(const std::string& text);
    // Star i is shown when i < number.
    void SetNumberActiveStars(int number);

    KW_REFLECT(UIPageWin, UIPage, winText, stars, icons, icon, SetIcon, SetWinText,
               SetNumberActiveStars)

protected:
    engine::Task<> OnInit() override;
};
