#pragma once
// The graphics state of one engine: the screen, the sorting-layer table, the enabled cameras and
// the enabled renderers. Components register themselves when enabled and leave when disabled.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/SortingLayers.h"

namespace engine {

class Camera;
class Renderer;

class RenderWorld : public EngineService {
public:
    explicit RenderWorld(Engine& engine);
    static RenderWorld& Current();

    // The screen in pixels; portrait phone by default.
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 440;

    std::vector<SortingLayer> sortingLayers = SortingLayers::DefaultTable();

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first enabled camera tagged "MainCamera", or null.
    Camera* mainCamera() const;

    size_t rendererCount() const { return renderers_.size(); }
    // The enabled renderers in the order the camera draws them (see docs/rendering.md): sorting
    // layer, order in layer, then farther along the camera's sort axis first, then the one
    // enabled earlier first. The list lives until the next call.
    const std::vector<Renderer*>& DrawList(const Camera& camera) const;

    // Called by the components.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);

private:
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    uint64_t nextSerial_ = 1;
    // The last draw order with its keys, kept so that a frame sorts in place, and only when an
    // order changed; refilled from `renderers_` when one joined or left.
    struct DrawKey {
        int layer;
        int order;
        float depth;
        uint64_t serial;
        Renderer* r;
    };
    mutable std::vector<DrawKey> drawKeys_;
    mutable std::vector<Renderer*> drawn_;
    mutable bool drawStale_ = true;
};

}  // namespace engine
