/*
 * Turns raw pointer events into fingers and calls the handlers once a frame. Process ages the
 * fingers, applies the queued events, judges the fingers that lifted, dispatches, and only then
 * drops the lifted ones. A finger therefore lives through the whole frame of its release, and its
 * index is not free until that frame ends.
 */
#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

Touch::Touch(Engine& engine) : engine_(engine) {
    hook_ = engine.AddStageHook(FrameStage::Input, [this] { Process(); });
}

Touch::~Touch() {
    engine_.RemoveStageHook(hook_);
}

Touch& Touch::Current() {
    return Engine::Current().Get<Touch>();
}

Finger* Touch::FindPointer(int pointer) const {
    for (const auto& f : fingers_)
        if (f->pointer_ == pointer) return f.get();
    return nullptr;
}

// Relies on fingers_ being sorted: with indices 0 and 2 taken, the loop stops at 2 and returns 1.
int Touch::LowestFreeIndex() const {
    int index = 0;
    for (const auto& f : fingers_) {  // sorted by index
        if (f->index_ != index) break;
        ++index;
    }
    return index;
}

void Touch::Apply(const Raw& raw, std::vector<Raw>& deferred) {
    // Once a pointer's event is held back, the rest of its events wait behind it.
    for (const Raw& d : deferred)
        if (d.pointer == raw.pointer) {
            // Keeps a pointer's events in order. For Down, Up, Down, Up in one frame, the second
            // Down is held back and the second Up must follow it, which makes two taps over two
            // frames.
            deferred.push_back(raw);
            return;
        }
    Finger* f = FindPointer(raw.pointer);
    if (f && f->up_) {  // lifted this frame: whatever comes next belongs to the next frame
        // Only a new press is worth keeping; a move or another lift of a finger already lifted is
        // dropped.
        if (raw.kind == Raw::Down) deferred.push_back(raw);
        return;
    }
    switch (raw.kind) {
        case Raw::Down: {
            if (f) {  // a second press of a held pointer is a move
                f->screenPosition_ = raw.position;
                return;
            }
            auto finger = std::make_unique<Finger>();
            finger->index_ = LowestFreeIndex();
            finger->pointer_ = raw.pointer;
            finger->downTime_ = engine_.time().unscaledTime;
            finger->screenPosition_ = finger->lastScreenPosition_ = finger->startScreenPosition_ =
                raw.position;
            finger->down_ = true;
            finger->startedOverGui_ = IsOverGui(raw.position);
            // Inserting at the sorted place keeps the order that LowestFreeIndex needs.
            auto at = std::upper_bound(fingers_.begin(), fingers_.end(), finger->index_,
                                       [](int i, const auto& o) { return i < o->index_; });
            fingers_.insert(at, std::move(finger));
            return;
        }
        case Raw::Move:
            // A pointer with no finger, such as one moving without a press, is ignored.
            if (f) f->screenPosition_ = raw.position;
            return;
        case Raw::Up:
            if (f) {
                f->screenPosition_ = raw.position;
                f->up_ = true;
            }
            return;
    }
}

// Tap and swipe are tested separately, so one release can count as both if the settings allow it.
void Touch::Judge(Finger& f) {
    const TouchSettings& s = settings;
    double now = engine_.time().unscaledTime;
    if (f.age_ <= s.tapThreshold &&
        (f.screenPosition_ - f.startScreenPosition_).magnitude() <= s.tapDistance) {
        // The gap runs from the release of the last tap to this finger's press, so the time this
        // tap was held does not count against it.
        bool continues = f.downTime_ - lastTapTime_ <= s.tapThreshold &&
                         (f.startScreenPosition_ - lastTapPosition_).magnitude() <= s.tapDistance;
        f.tapCount_ = continues ? lastTapCount_ + 1 : 1;
        lastTapTime_ = now;
        lastTapPosition_ = f.screenPosition_;
        lastTapCount_ = f.tapCount_;
        taps_.push_back(&f);
    }
    if (f.recentScreenDelta().magnitude() >= s.swipeThreshold) swipes_.push_back(&f);
}

void Touch::Dispatch(FingerEvent& event, bool (*wanted)(const Finger&)) {
    for (Finger* f : view_)
        if (wanted(*f)) event.Invoke(*f);
}

void Touch::Process() {
    float dt = engine_.time().unscaledDeltaTime;
    // Runs before the events are applied, so screenDelta covers all of this frame's moves, and a
    // finger that goes down this frame starts at age 0.
    for (auto& f : fingers_) {
        f->lastScreenPosition_ = f->screenPosition_;
        f->age_ += dt;
        f->down_ = false;
    }

    std::vector<Raw> raw;
    raw.swap(pending_);
    std::vector<Raw> deferred;
    for (const Raw& r : raw) Apply(r, deferred);
    // Events that arrived while this frame's were applied stay queued after the held-back ones.
    deferred.insert(deferred.end(), pending_.begin(), pending_.end());
    pending_.swap(deferred);

    taps_.clear();
    swipes_.clear();
    view_.clear();
    for (auto& f : fingers_) {
        Finger& finger = *f;
        finger.isOverGui_ = IsOverGui(finger.screenPosition_);
        // Recorded before Judge, which reads the history through recentScreenDelta. With a window
        // of 0.2 and samples at ages 0, 0.1, 0.2, 0.3 and 0.35, the window starts at 0.15, so 0
        // goes and 0.1 stays as the front.
        finger.history_.push_back({finger.age_, finger.screenPosition_});
        // Keep the newest sample at or before the window's start, and everything after it.
        while (finger.history_.size() > 1 &&
               finger.history_[1].age <= finger.age_ - settings.tapThreshold)
            finger.history_.pop_front();
        if (finger.up_) Judge(finger);
        view_.push_back(&finger);
    }

    // All fingers have been judged by now, so tapCount is already set when the up handlers run. A
    // finger pressed and lifted within one frame gets down, update and up in that order.
    Dispatch(down_, [](const Finger& f) { return f.down(); });
    Dispatch(update_, [](const Finger&) { return true; });
    Dispatch(up_, [](const Finger& f) { return f.up(); });
    for (Finger* f : taps_) tap_.Invoke(*f);
    for (Finger* f : swipes_) swipe_.Invoke(*f);

    std::erase_if(fingers_, [](const auto& f) { return f->up_; });
    // view_ holds plain pointers, so it is rebuilt without the fingers just destroyed.
    view_.clear();
    for (auto& f : fingers_) view_.push_back(f.get());
}

}  // namespace engine
