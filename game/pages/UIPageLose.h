#pragma once
// The page that closes a lost level: its icon and the reason, coloured. A reason sent while the
// page is hidden is kept for its next showing; a showing without one gives the default reason.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/UIPage.h"

class UIPageLose : public UIPage {
public:
    static constexpr const char* LosingReasonKeyLocalization = "LosingReason";
    static constexpr const char* DefaultLosingReason = "Lose.Default";
    static constexpr const char* LosingReasonFormat = "<color=#C93030>{0}:</color> {1}";

    engine::Ref<engine::Text> losingReason;
    std::shared_ptr<IconHomeContainer> icons;
    engine::Ref<engine::Image> icon;
    // Opens the skip page over this one.
    engine::Ref<engine::Button> skipButton;
    // A reason was set since the page last hid.
    bool isSetLosingReason = false;

    void SetIcon(const std::string& id);
    // The "SetLosingReason" handler: the localized label, a colon, then the reason.
    void SetLosingReason(const std::string& reason);

    KW_REFLECT(UIPageLose, UIPage, losingReason, icons, icon, skipButton, SetIcon)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    void OnClickSkipHandler();
};
