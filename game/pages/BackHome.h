#pragma once

#include "engine/async/Task.h"
#include "game/ui/UIPage.h"

// The way home from a page over a level: the page hides, then the head-up display; the level is
// cleaned away; the loading page runs its bar and hides; the home page shows. Each step is
// awaited before the next.
engine::Task<> GoHomeThroughLoading(UIPage& page);
