/*
 * Turns finger events into taps and drags on the interface. Going down claims the finger and notes
 * its click target; moving far enough may turn the press into a drag; lifting ends the drag or
 * taps. The destructor takes back the GUI test and the handlers, since both capture this object or
 * the interface.
 */
#include "engine/ui/UIPointerInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIPointerInput::UIPointerInput(Engine& engine, UISystem& ui) : engine_(engine), ui_(ui) {
    Touch& touch = engine.Get<Touch>();
    touch.SetGuiTest([&ui](const Vector2& p) { return ui.IsPointerOverUI(p); });
    Touch::OnFingerDown().Add(this, [this](const Finger& f) { OnDown(f); });
    Touch::OnFingerUpdate().Add(this, [this](const Finger& f) { OnUpdate(f); });
    Touch::OnFingerUp().Add(this, [this](const Finger& f) { OnUp(f); });
}

UIPointerInput::~UIPointerInput() {
    // The touch input outlives the interface: it was made first.
    if (Touch* touch = engine_.Find<Touch>()) {
        touch->SetGuiTest(nullptr);
        Touch::OnFingerDown().Remove(this);
        Touch::OnFingerUpdate().Remove(this);
        Touch::OnFingerUp().Remove(this);
    }
}

void UIPointerInput::OnDown(const Finger& f) {
    if (finger_ >= 0) return;
    Graphic* top = ui_.Raycast(f.screenPosition());
    if (!top) return;
    finger_ = f.index();
    downAt_ = f.screenPosition();
    dragging_ = false;
    // May be null over a graphic with no click handler; the finger is still claimed and can start
    // a drag.
    pressed_.Reset(ui_.ClickTarget(top->gameObject()));
}

void UIPointerInput::OnUpdate(const Finger& f) {
    if (f.index() != finger_ || f.down()) return;
    if (dragging_) {
        ui_.DragTo(f.screenPosition());
        return;
    }
    if ((f.screenPosition() - downAt_).magnitude() <= kDragThreshold) return;
    // Starts from where the finger went down, so the first DragTo covers the whole movement so
    // far. If nothing there takes drags, the press stays alive.
    if (ui_.BeginDrag(downAt_)) {
        dragging_ = true;
        pressed_.Reset();
        ui_.DragTo(f.screenPosition());
    }
}

void UIPointerInput::OnUp(const Finger& f) {
    if (f.index() != finger_) return;
    finger_ = -1;
    if (dragging_) {
        dragging_ = false;
        ui_.EndDrag();
        return;
    }
    GameObject* pressed = pressed_.get_or_null();
    pressed_.Reset();
    if (!pressed) return;
    Graphic* top = ui_.Raycast(f.screenPosition());
    // Raycast again, as the finger may have slid off the control or something may now cover it.
    if (top && ui_.ClickTarget(top->gameObject()) == pressed) ui_.TapAt(f.screenPosition());
}

}  // namespace engine
