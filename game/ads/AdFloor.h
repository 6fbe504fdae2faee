#pragma once
// The floors of the interstitial and rewarded waterfalls, highest price first.

enum class AdFloor { HIGH = 0, MEDIUM = 1, NORMAL = 2, NOT_READY = 3 };
