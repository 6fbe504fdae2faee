#pragma once
// What the gift and chest pages do after paying: commit the claim with the currency it paid, send
// the fly-ins to the counters, and tell the home page its badges may have changed.

#include <functional>

#include "game/core/CurrencyType.h"

class UIPageHome;

namespace GiftPayout {

// After paying: the page's own keys (written by `writeKeys`, unflushed), then the game's whole
// save and one flush, so a kill at any point keeps either the claim with its currency or neither.
void Commit(const std::function<void()>& writeKeys);
// The currency's icons fly to their counter; other currencies have none.
void FlyIn(CurrencyType type);
// Runs `update` on the home page when the page manager has one (a scene without it, a test).
void UpdateHome(const std::function<void(UIPageHome&)>& update);

}  // namespace GiftPayout
