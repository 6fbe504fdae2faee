/*
 * Forwards static calls to the time record of the current engine, narrowing its double totals to
 * float; the one setter is also the one call here that checks for the main thread.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    CheckMainThread("the time scale");
    // A negative scale becomes 0: -0.5 is stored as 0.
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().time().realtime);
}
int Time::frameCount() {
    return Engine::Current().time().frameCount;
}

}  // namespace engine
