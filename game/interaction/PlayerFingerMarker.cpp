#include "game/interaction/PlayerFingerMarker.h"

#include <cmath>

#include "engine/async/Waits.h"
#include "engine/core/Transform.h"

using Flow::Interaction::FingerEventKind;

void PlayerFingerMarker::OnEnable() {
    if (pools.capacity() < 30) pools.reserve(30);
    hooks.Hook(
        FingerEventKind::Down,
        [this](const engine::Finger& finger) { OnFingerDownHandler(finger); }, this);
}

void PlayerFingerMarker::OnDisable() {
    hooks.Unhook(FingerEventKind::Down);
}

engine::GameObject* PlayerFingerMarker::GetMarker() {
    if (pools.empty())
        pools.push_back(engine::GameObject::Instantiate(marker.get(), transform(), true));
    engine::Ref<engine::GameObject> top = pools.back();
    pools.pop_back();
    return top.get();
}

void PlayerFingerMarker::OnFingerDownHandler(const engine::Finger& finger) {
    // A level cannot name the scene's camera: an empty one is the main camera.
    engine::Camera* through = cam ? cam.get() : engine::Camera::main();
    if (!through) throw engine::MissingReferenceException("PlayerFingerMarker: no camera");
    // Placed now, while the finger is at hand; the marker's wait runs on its own.
    engine::Vector3 at =
        finger.GetWorldPosition(std::abs(through->transform()->position().z), through);
    at.z = 0;
    ShowMarker(at).Forget();
}

engine::Task<> PlayerFingerMarker::ShowMarker(engine::Vector3 at) {
    engine::GameObject* shown = GetMarker();
    engine::Ref<engine::GameObject> kept(shown);
    shown->SetActive(true);
    shown->transform()->SetPosition(at);
    // Ends as cancelled, and so goes no further, once this object is destroyed.
    co_await engine::Delay(kShowSeconds);
    pools.push_back(kept);
    kept->SetActive(false);
}
