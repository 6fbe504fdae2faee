#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "game/core/ISaver.h"

// A date the pages saved as invariant text. Missing or empty gives the fallback; a text that is
// no date is kept aside (logged, under the key with ".corrupt") and gives the fallback too, so a
// bad saved date never stops the page from initialising.
engine::DateTime LoadSavedDate(ISaver& saver, const std::string& key, engine::DateTime fallback);
