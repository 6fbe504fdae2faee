/*
 * Tracks the enabled cameras and renderers and produces the draw order. Cameras are searched for
 * linearly, while a renderer carries its list index in its own slot, so it joins and leaves in
 * constant time. Both renderer changes set drawStale_, which makes the next DrawList rebuild its
 * keys.
 */
#include "engine/graphics/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"

namespace engine {

RenderWorld::RenderWorld(Engine&) {}

RenderWorld& RenderWorld::Current() {
    return Engine::Current().Get<RenderWorld>();
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}

void RenderWorld::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void RenderWorld::Remove(Camera* camera) {
    auto it = std::find(cameras_.begin(), cameras_.end(), camera);
    if (it != cameras_.end()) cameras_.erase(it);
}

void RenderWorld::Add(Renderer* r) {
    Renderer::Slot& s = r->renderSlot();
    // An index of 0 or more means already listed, so a second Add changes nothing and keeps the
    // serial.
    if (s.index >= 0) return;
    s.index = static_cast<int>(renderers_.size());
    s.serial = nextSerial_++;
    renderers_.push_back(r);
    drawStale_ = true;
}

void RenderWorld::Remove(Renderer* r) {
    Renderer::Slot& s = r->renderSlot();
    if (s.index < 0) return;
    // The last renderer fills the gap: removing B from [A, B, C] gives [A, C], with C's index now
    // 1. This loses the enabling order, which the serial preserves instead. If `r` is itself last,
    // its index is rewritten here, so the reset to -1 must come afterwards.
    Renderer* last = renderers_.back();
    renderers_[s.index] = last;
    last->renderSlot().index = s.index;
    renderers_.pop_back();
    s.index = -1;
    drawStale_ = true;
}

const std::vector<Renderer*>& RenderWorld::DrawList(const Camera& camera) const {
    // Drawn every frame: the keys are refreshed in last frame's order, which is most often still
    // sorted, and nothing is allocated once the lists have grown.
    if (drawStale_) {
        // Only the pointers matter here, as the loop below fills in the rest. Skipping this after
        // a removal would leave a pointer to a renderer that is no longer listed.
        drawKeys_.clear();
        for (Renderer* r : renderers_) drawKeys_.push_back({0, 0, 0, 0, r});
        drawStale_ = false;
    }
    Vector3 axis = camera.transparencySortAxis;
    for (DrawKey& k : drawKeys_)
        k = {SortingLayers::LayerValueIn(sortingLayers, k.r->sortingLayerID), k.r->sortingOrder,
             Vector3::Dot(k.r->bounds().center, axis), k.r->renderSlot().serial, k.r};
    // With sort axis (0, 0, 1), centres at z 5 and z 2 have depths 5 and 2, so the first is drawn
    // first. Serials are unique within this world, so full ties cannot arise and the unstable
    // std::sort does not make equal depths flicker.
    auto before = [](const DrawKey& a, const DrawKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first, nearer drawn over it
        return a.serial < b.serial;
    };
    if (!std::is_sorted(drawKeys_.begin(), drawKeys_.end(), before))
        std::sort(drawKeys_.begin(), drawKeys_.end(), before);
    drawn_.clear();
    for (const DrawKey& k : drawKeys_) drawn_.push_back(k.r);
    return drawn_;
}

}  // namespace engine
