/*
 * Plays scripted finger gestures into the touch input. The Script methods only queue steps; Feed,
 * hooked into the input stage, takes one step from each script per frame and passes it to Touch
 * under the script's own pointer number. While a script is written, cursor_ and plannedDown_
 * describe the finger as it will be after the last queued step, not as it is on the screen now.
 */
#include "engine/input/FingerDriver.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/Touch.h"

namespace engine {

void FingerDriver::Script::RequireDown(const char* what) const {
    if (!plannedDown_)
        throw std::logic_error(std::string("FingerDriver: ") + what + " before Down");
}

FingerDriver::Script& FingerDriver::Script::Down(const Vector2& p) {
    if (plannedDown_) throw std::logic_error("FingerDriver: Down while the finger is down");
    plannedDown_ = true;
    cursor_ = p;
    steps_.push_back({Step::Down, p});
    return *this;
}

FingerDriver::Script& FingerDriver::Script::MoveTo(const Vector2& p, int frames) {
    RequireDown("MoveTo");
    Vector2 from = cursor_;
    // The last step takes p itself, so rounding in the interpolation cannot miss the target. From
    // (0, 0) to (8, 0) in 4 frames the steps are x = 2, 4, 6 and 8.
    for (int i = 1; i <= frames; ++i)
        steps_.push_back({Step::Move, i == frames ? p : Vector2::Lerp(from, p, float(i) / frames)});
    // With no frames nothing is queued, so the cursor has to stay for the next step to start from
    // the right place.
    if (frames > 0) cursor_ = p;
    return *this;
}

FingerDriver::Script& FingerDriver::Script::Along(const std::vector<Vector2>& path, int frames) {
    RequireDown("Along");
    if (path.empty() || frames <= 0) return *this;
    // The path starts at the cursor, so the way to the first given point counts in the length.
    std::vector<Vector2> points{cursor_};
    points.insert(points.end(), path.begin(), path.end());
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vector2::Distance(points[i - 1], points[i]);
    size_t seg = 1;
    float segStart = 0;  // length along the path where segment `seg` begins
    for (int f = 1; f <= frames; ++f) {
        // A path without length has nothing to divide up, so the finger stays put for its frames.
        if (f == frames || total == 0) {
            steps_.push_back({Step::Move, f == frames ? points.back() : cursor_});
            continue;
        }
        float at = total * static_cast<float>(f) / static_cast<float>(frames);
        float len = Vector2::Distance(points[seg - 1], points[seg]);
        // seg and segStart carry over between frames because `at` only grows. From (0, 0) through
        // (10, 0) and (10, 10) in 4 frames, `at` is 5, 10 and 15, giving (5, 0), (10, 0) and, one
        // segment on, (10, 5); the last frame takes the end point. The size check keeps seg on the
        // last segment.
        while (seg + 1 < points.size() && segStart + len < at) {
            segStart += len;
            ++seg;
            len = Vector2::Distance(points[seg - 1], points[seg]);
        }
        float t = len > 0 ? (at - segStart) / len : 1.0f;
        steps_.push_back({Step::Move, Vector2::Lerp(points[seg - 1], points[seg], t)});
    }
    cursor_ = points.back();
    return *this;
}

FingerDriver::Script& FingerDriver::Script::Hold(int frames) {
    RequireDown("Hold");
    for (int i = 0; i < frames; ++i) steps_.push_back({Step::Hold, cursor_});
    return *this;
}

FingerDriver::Script& FingerDriver::Script::Up() {
    RequireDown("Up");
    plannedDown_ = false;
    steps_.push_back({Step::Up, cursor_});
    return *this;
}

FingerDriver::FingerDriver(Engine& engine) : engine_(engine), touch_(engine.Get<Touch>()) {
    // Before the touch input (order 0) reads the frame's events.
    hook_ = engine.AddStageHook(
        FrameStage::Input, [this] { Feed(); }, -100);
}

FingerDriver::~FingerDriver() {
    // The hook calls into this object, so it must not outlive it.
    engine_.RemoveStageHook(hook_);
}

FingerDriver& FingerDriver::Current() {
    return Engine::Current().Get<FingerDriver>();
}

FingerDriver::Script& FingerDriver::NewFinger() {
    auto s = std::make_unique<Script>();
    s->pointer_ = nextPointer_++;
    // The list owns scripts by pointer, so references handed out earlier stay valid when it grows.
    scripts_.push_back(std::move(s));
    return *scripts_.back();
}

void FingerDriver::Tap(const Vector2& p) {
    NewFinger().Down(p).Up();
}

bool FingerDriver::idle() const {
    for (const auto& s : scripts_)
        if (!s->steps_.empty()) return false;
    return true;
}

// Idle means only that no steps are left: a script without an Up leaves its finger on the screen.
int FingerDriver::Run(float dt, int maxFrames) {
    int frames = 0;
    while (!idle() && frames < maxFrames) {
        engine_.Step(dt);
        ++frames;
    }
    return frames;
}

void FingerDriver::Feed() {
    for (const auto& s : scripts_) {
        if (s->steps_.empty()) continue;
        Script::Step step = s->steps_.front();
        s->steps_.pop_front();
        switch (step.kind) {
            case Script::Step::Down:
                touch_.PointerDown(s->pointer_, step.position);
                break;
            case Script::Step::Move:
                touch_.PointerMove(s->pointer_, step.position);
                break;
            case Script::Step::Hold:
                // Sends nothing, but taking the step off the queue uses up the frame.
                break;
            case Script::Step::Up:
                touch_.PointerUp(s->pointer_, step.position);
                break;
        }
    }
}

}  // namespace engine
