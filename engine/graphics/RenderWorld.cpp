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
    if (s.index >= 0) return;
    s.index = static_cast<int>(renderers_.size());
    s.serial = nextSerial_++;
    renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
    Renderer::Slot& s = r->renderSlot();
    if (s.index < 0) return;
    Renderer* last = renderers_.back();
    renderers_[s.index] = last;
    last->renderSlot().index = s.index;
    renderers_.pop_back();
    s.index = -1;
}

std::vector<Renderer*> RenderWorld::DrawList(const Camera& camera) const {
    struct Key {
        int layer;
        int order;
        float depth;
        uint64_t serial;
        Renderer* r;
    };
    std::vector<Key> keys;
    keys.reserve(renderers_.size());
    Vector3 axis = camera.transparencySortAxis;
    for (Renderer* r : renderers_)
        keys.push_back({SortingLayers::LayerValueIn(sortingLayers, r->sortingLayerID),
                        r->sortingOrder, Vector3::Dot(r->bounds().center, axis),
                        r->renderSlot().serial, r});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first, nearer drawn over it
        return a.serial < b.serial;
    });
    std::vector<Renderer*> out;
    out.reserve(keys.size());
    for (const Key& k : keys) out.push_back(k.r);
    return out;
}

}  // namespace engine
