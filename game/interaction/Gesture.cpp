/*
 * Small stateless steps that gestures share: waiting on a condition, playing sounds, and switching
 * sorting and physics layers. The audio service is looked up on each call, so no pointer to it is
 * held here.
 */
#include "game/interaction/Gesture.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IAudioService.h"

engine::Task<> Gesture::WaitUntilDone(std::function<bool()> done, engine::CancellationToken token) {
    return engine::WaitUntil(std::move(done), engine::PollStage::Update, token);
}

void Gesture::PlaySound(const std::string& audioName, bool loop) {
    ServiceLocator::Get<IAudioService>()->Play(audioName, AudioType::Sfx, loop);
}

void Gesture::StopSound(const std::string& audioName) {
    ServiceLocator::Get<IAudioService>()->Stop(audioName);
}

void Gesture::SetDraggingLayer(engine::Renderer& graphic, const std::string& layerName) {
    graphic.SetSortingLayerName(layerName);
}

// The caller has to read the id before SetDraggingLayer replaces it, as nothing here remembers it.
void Gesture::RestoreSortingLayer(engine::Renderer& graphic, int layerId) {
    graphic.sortingLayerID = layerId;
}

void Gesture::AssignPhysicsLayer(engine::Collider2D& collider, engine::LayerMask& mask,
                                 const std::string& layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    // Has to come before the shift below, which is undefined for a negative layer. A valid layer 8
    // gives the mask 1 << 8 = 256.
    if (layer < 0) {
        engine::Log::Warning("No physics layer is named " + layerName);
        return;
    }
    mask = engine::LayerMask(1 << layer);
    collider.gameObject()->SetLayer(layer);
}

std::vector<std::string> Gesture::GetLayerNames() {
    return engine::SortingLayers::Names();
}
