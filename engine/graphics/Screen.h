#pragma once
// The screen of the running engine, in pixels. Screen points have their origin at the bottom-left
// corner and y pointing up.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Both must be positive (std::invalid_argument otherwise).
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
