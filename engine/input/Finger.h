#pragma once
// One finger on the screen, from the frame it goes down to the frame it lifts. Screen points are
// pixels from the bottom-left corner, y up.

#include <deque>

#include "engine/graphics/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class Finger {
public:
    // 0 for the first finger on the screen. Fixed when the finger goes down: a finger keeps its
    // index when a lower one lifts, and a new finger takes the lowest free index.
    int index() const { return index_; }

    Vector2 screenPosition() const { return screenPosition_; }
    // Where it was in the previous frame (its down point in the frame it went down).
    Vector2 lastScreenPosition() const { return lastScreenPosition_; }
    Vector2 startScreenPosition() const { return startScreenPosition_; }
    // Movement since the previous frame.
    Vector2 screenDelta() const { return screenPosition_ - lastScreenPosition_; }
    // From where it went down to where it is: the whole of a swipe, whatever its path.
    Vector2 swipeScreenDelta() const { return screenPosition_ - startScreenPosition_; }
    // Movement over the last swipe window (the tap time): what a swipe is judged on, so a slow
    // drag that ends in a flick is a swipe and a long slow drag is not.
    Vector2 recentScreenDelta() const;
    // Seconds since it went down, in unscaled time.
    float age() const { return age_; }
    // Taps in a row: 1 for a single tap, 2 when it tapped shortly after a tap near the same
    // place, and so on; 0 until the finger's release is a tap.
    int tapCount() const { return tapCount_; }

    // Over an interface element now, and when it went down.
    bool isOverGui() const { return isOverGui_; }
    bool startedOverGui() const { return startedOverGui_; }

    // This frame it went down / lifts.
    bool down() const { return down_; }
    bool up() const { return up_; }

    // The ray through the finger from a camera (the main camera when null). Throws
    // MissingReferenceException when there is no main camera.
    Ray GetRay(const Camera* camera = nullptr) const;
    // The world point under the finger at `distance` in front of the camera.
    Vector3 GetWorldPosition(float distance, const Camera* camera = nullptr) const;
    Vector3 GetLastWorldPosition(float distance, const Camera* camera = nullptr) const;
    // The world movement since the previous frame at that distance.
    Vector3 GetWorldDelta(float distance, const Camera* camera = nullptr) const;

private:
    friend class Touch;
    struct Sample {
        float age;
        Vector2 position;
    };

    int index_ = 0;
    int pointer_ = 0;      // the raw pointer (touch or mouse) it follows
    double downTime_ = 0;  // unscaled time
    Vector2 screenPosition_;
    Vector2 lastScreenPosition_;
    Vector2 startScreenPosition_;
    float age_ = 0;
    int tapCount_ = 0;
    bool isOverGui_ = false;
    bool startedOverGui_ = false;
    bool down_ = false;
    bool up_ = false;
    std::deque<Sample> history_;  // positions within the swipe window, oldest first
};

}  // namespace engine
