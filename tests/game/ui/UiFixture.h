#pragma once
// The widget and page tests run like the service tests: their own engine in frames of 0.25 s, the
// game's process-wide tables emptied before and after.

#include "../services/ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using UiTest = ServicesTest;
