/*
 * Works through the list of names by index, one tap at most per call, holding at a name until its
 * object is found and active.
 */
#include "app/InterfaceTaps.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/FingerDriver.h"
#include "engine/ui/RectTransform.h"

void InterfaceTaps::BeforeFrame() {
    if (next_ >= names_.size()) return;
    if (++waited_ < kFramesBetween) return;
    engine::GameObject* target = engine::GameObject::Find(names_[next_]);
    if (!target || !target->activeInHierarchy()) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(target->transform());
    if (!rect) {
        std::fprintf(stderr, "knotwise: --tap %s: not an interface object\n",
                     names_[next_].c_str());
        // The wait count is not reset here, so the next name may be tapped on the very next frame.
        ++next_;
        return;
    }
    // Interface canvases lie in screen pixels: the middle of its corners is where to tap.
    auto corners = rect->GetWorldCorners();
    engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    engine::FingerDriver::Current().Tap({middle.x, middle.y});
    ++next_;
    waited_ = 0;
}
