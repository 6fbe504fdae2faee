#pragma once
// What the in-level popups do alike: the click sound, the swaps between the bottom banner and the
// medium rectangle, a rewarded advert that pays through a callback, and analytics events. With no
// advertising manager (a test, a scene without the boot scene) the advert steps do nothing.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace PageActions {

// The button's clicks run `handler` while the owner lives; a button the scene left unset is
// logged as the owner's missing `field`.
void OnClick(const engine::Component& owner, const engine::Ref<engine::Button>& button,
             const char* field, std::function<void()> handler);
// Plays the sound once as a sound effect.
void PlayClick(const std::string& soundId);
// Hides the bottom banner, then shows the medium rectangle: a popup is up.
void BannerToMrec();
// Hides the medium rectangle, then shows the bottom banner: the popup has gone.
void MrecToBanner();
void ShowInterstitial();
// Asks for a rewarded advert; `paid` runs once the reward is earned, and not at all when the
// owner is gone by then. With no advert ready the manager raises its failure notice (the game
// shows its not-ready popup) and nothing is paid.
void ShowRewarded(const engine::Component& owner, std::function<void()> paid);
// Without an owner: the reward is the game's, whatever became of the page that asked.
void ShowRewarded(std::function<void()> paid);
void LogEvent(const std::string& name);

}  // namespace PageActions
