#pragma once
// The popup that shows one hint of a list hint and the hints the player still owns. Game time
// stands still while it is up, and the medium rectangle takes the bottom banner's place.

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ICurrencyRepository.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

class UIPageHint : public UIPageFadeCanvasGroup {
public:
    static constexpr const char* CLICK_BUTTON_SFX_KEY = "ClickButton";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> availableHint;
    std::shared_ptr<ICurrencyRepository> currencyRepository;

    void SetHint(const std::string& hint);
    void SetAvailableHint(const std::string& text);

    KW_REFLECT(UIPageHint, UIPageFadeCanvasGroup, closeButton, content, availableHint, SetHint,
               SetAvailableHint)
    KW_INJECT(UIPageFadeCanvasGroup, currencyRepository)

protected:
    engine::Task<> OnInit() override;
    engine::Task<> OnShow() override;
    engine::Task<> OnHide() override;

private:
    engine::Task<> ClickCloseHandler();
    void OnCurrencyChangedHandler(CurrencyType type);

    engine::Fresh<engine::ListenerId> currencySubscription_;
};
