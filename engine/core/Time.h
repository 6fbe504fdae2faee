#pragma once
// Frame time, read through the engine that is running. All values are single precision but for
// the real time, which the engine keeps in double and hands out as float like the rest.

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // A change applies from the next frame: the scaled delta is computed at the frame's start.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
};

// The engine's own record of the time; Time reads it.
struct TimeState {
    int frameCount = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
};

}  // namespace engine
