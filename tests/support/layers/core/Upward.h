#pragma once
// A core header that reaches up into the pages: the layer check must refuse it.
#include "game/pages/UIPageHome.h"
