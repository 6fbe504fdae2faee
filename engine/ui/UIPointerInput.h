#pragma once
// Fingers on the interface: a finger that goes down and lifts on the same control presses it; a
// finger that moves more than kDragThreshold pixels over something that takes drags (a scroll
// view) drags it instead, and its release is no press. One finger at a time drives the
// interface: the first that goes down while none does.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Engine;
class Finger;
class GameObject;
class UISystem;

class UIPointerInput {
public:
    static constexpr float kDragThreshold = 10;

    UIPointerInput(Engine& engine, UISystem& ui);
    ~UIPointerInput();
    UIPointerInput(const UIPointerInput&) = delete;
    UIPointerInput& operator=(const UIPointerInput&) = delete;

private:
    void OnDown(const Finger& f);
    void OnUpdate(const Finger& f);
    void OnUp(const Finger& f);

    Engine& engine_;
    UISystem& ui_;
    int finger_ = -1;  // the index of the finger driving the interface
    Vector2 downAt_;
    Ref<GameObject> pressed_;  // the object with the click handler it went down on
    bool dragging_ = false;
};

}  // namespace engine
