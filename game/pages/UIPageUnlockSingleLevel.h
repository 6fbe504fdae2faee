#pragma once
// The popup of a locked cell of the home grid: it shows the level's icon and closes.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageUnlockSingleLevel : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* ClickButtonSfxKey = "ClickButton";

    engine::Ref<engine::Button> closeButton;
    std::shared_ptr<IconHomeContainer> iconHomeContainer;
    engine::Ref<engine::Image> icon;
    // The level offered; the tapped cell sets it before the show.
    std::string levelId;

    void SetCurrentLevelId(const std::string& id) { levelId = id; }
    // The offered level's icon, else the default one.
    void LoadIcon();

    KW_REFLECT(UIPageUnlockSingleLevel, UIPageFadeCanvasGroup, closeButton, iconHomeContainer, icon)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;

private:
    void ClickCloseButtonHandler();
};
