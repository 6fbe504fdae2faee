#pragma once
// The touch input of one engine: raw pointer events (touches, the mouse, the scripted driver)
// become fingers, and at the input stage of each frame five events go out, in this order: finger
// down (each finger that went down), finger update (every finger on the screen, moving or not,
// from the frame it goes down to the frame it lifts), finger up, tap, swipe. Within one event the
// fingers go in index order.
//
// A release is a tap when the press lasted at most tapThreshold seconds and the finger ended
// within tapDistance pixels of where it went down; it is a swipe when the finger moved at least
// swipeThreshold pixels within the last tapThreshold seconds. A tap that starts within
// tapThreshold seconds of the previous tap's release, within tapDistance of it, continues its
// tap count.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerEvent.h"

namespace engine {

struct TouchSettings {
    float tapThreshold = 0.2f;     // seconds
    float tapDistance = 20.0f;     // pixels
    float swipeThreshold = 50.0f;  // pixels
};

class Touch : public EngineService {
public:
    // The raw pointer the mouse's button drives.
    static constexpr int kMousePointer = -1;

    explicit Touch(Engine& engine);
    ~Touch() override;
    static Touch& Current();

    // The events of the running engine.
    static FingerEvent& OnFingerDown() { return Current().down_; }
    static FingerEvent& OnFingerUpdate() { return Current().update_; }
    static FingerEvent& OnFingerUp() { return Current().up_; }
    static FingerEvent& OnFingerTap() { return Current().tap_; }
    static FingerEvent& OnFingerSwipe() { return Current().swipe_; }

    TouchSettings settings;

    // The fingers on the screen, lowest index first.
    const std::vector<Finger*>& fingers() const { return view_; }

    // Whether a screen point is over an interface element; the interface module installs the
    // test. Without one nothing is over the interface.
    using GuiTest = std::function<bool(const Vector2& screenPoint)>;
    void SetGuiTest(GuiTest test) { guiTest_ = std::move(test); }
    bool IsOverGui(const Vector2& screenPoint) const { return guiTest_ && guiTest_(screenPoint); }

    // Raw input, in screen pixels with y up. Events queue up and take effect, in order, at the
    // next input stage; a pointer that lifts and presses again before it has its press in the
    // next frame.
    void PointerDown(int pointer, const Vector2& p) { pending_.push_back({Raw::Down, pointer, p}); }
    void PointerMove(int pointer, const Vector2& p) { pending_.push_back({Raw::Move, pointer, p}); }
    void PointerUp(int pointer, const Vector2& p) { pending_.push_back({Raw::Up, pointer, p}); }
    void MouseDown(const Vector2& p) { PointerDown(kMousePointer, p); }
    void MouseMove(const Vector2& p) { PointerMove(kMousePointer, p); }
    void MouseUp(const Vector2& p) { PointerUp(kMousePointer, p); }

private:
    struct Raw {
        enum Kind { Down, Move, Up } kind;
        int pointer;
        Vector2 position;
    };
    void Process();
    void Apply(const Raw& raw, std::vector<Raw>& deferred);
    Finger* FindPointer(int pointer) const;
    int LowestFreeIndex() const;
    void Judge(Finger& f);
    void Dispatch(FingerEvent& event, bool (*wanted)(const Finger&));

    Engine& engine_;
    int hook_ = 0;
    FingerEvent down_, update_, up_, tap_, swipe_;
    GuiTest guiTest_;
    std::vector<Raw> pending_;
    std::vector<std::unique_ptr<Finger>> fingers_;  // lowest index first
    std::vector<Finger*> view_;
    std::vector<Finger*> taps_, swipes_;
    // The last tap, for tap counts.
    double lastTapTime_ = -1e30;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
};

}  // namespace engine
