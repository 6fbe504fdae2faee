#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/input/FingerEvent.h"
#include "engine/input/Touch.h"
#include "engine/physics2d/LayerMask.h"

namespace engine {
class Collider2D;
class Renderer;
}  // namespace engine

// What every gesture of a level shares beside the finger rules and the pick: how a run waits for
// its gesture, how its handlers are hooked to the touch events, its sounds, the sorting layer of
// a dragged picture, and the editor aids.
class Gesture {
public:
    // The sorting layer a dragged picture is drawn on, in front of the level.
    static constexpr const char* kDraggingLayerName = "Interactable";

    // Ends at the first Update-stage poll, once per frame from the next one on, at which `done`
    // holds; a cancelled token ends it as cancelled, looked at before `done`.
    static engine::Task<> WaitUntilDone(std::function<bool()> done,
                                        engine::CancellationToken token);

    // Hooks a handler of the node to one of the touch events (Touch::OnFingerTap and its kin).
    // A handler already hooked stays hooked once: a run that began again after a cancelled one
    // does not hear each finger twice.
    template <class T, class M>
    static void Subscribe(engine::FingerEvent& (*event)(), T* node,
                          void (M::*handler)(const engine::Finger&)) {
        engine::FingerEvent& e = event();
        e.Remove(node, handler);
        e.Add(node, handler);
    }
    // Unhooks it; nothing when it is not hooked, or when the engine has no touch input (a node
    // destroyed while the engine goes away).
    template <class T, class M>
    static void Unsubscribe(engine::FingerEvent& (*event)(), T* node,
                            void (M::*handler)(const engine::Finger&)) {
        engine::Engine* running = engine::Engine::TryCurrent();
        if (!running || !running->Find<engine::Touch>()) return;
        event().Remove(node, handler);
    }

    // Through the audio service; a missing service fails with its lookup error.
    static void PlaySound(const std::string& audioName, bool loop = false);
    static void StopSound(const std::string& audioName);

    // The picture of a dragged item, drawn on the named sorting layer while it follows the finger,
    // and put back on the layer it had before.
    static void SetDraggingLayer(engine::Renderer& graphic,
                                 const std::string& layerName = kDraggingLayerName);
    static void RestoreSortingLayer(engine::Renderer& graphic, int layerId);

    // Editor aids. Puts the collider's object on the named physics layer and makes `mask` that
    // layer alone; an unknown layer name changes nothing and logs a warning.
    static void AssignPhysicsLayer(engine::Collider2D& collider, engine::LayerMask& mask,
                                   const std::string& layerName);
    // The choice list of a sorting-layer field.
    static std::vector<std::string> GetLayerNames();
    // The choice list of a sound id: only the editor offers one.
    static std::vector<std::string> GetAllIds() { return {}; }
};
