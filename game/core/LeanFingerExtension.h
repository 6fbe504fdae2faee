#pragma once

#include "engine/input/Finger.h"

class LeanFingerExtension {
public:
    // Gesture handlers listen to the first finger on the screen unless their node says otherwise;
    // a finger keeps its index, so a second finger is never taken for the first one even after the
    // first has lifted.
    static bool IsFirstFinger(const engine::Finger& finger) { return finger.index() == 0; }
};
