/*
 * Keeps one in-scene advertising service running across scene changes and gives it the current
 * scene's camera. The first starter to wake becomes the held instance, initialises the service and
 * survives scene loads; a later one hands over its scene's camera and is destroyed. Awake must run
 * before OnEnable, because the ready listener is added only for the held instance. Adverts made
 * ready flow through that listener to the revenue report.
 */
#include "game/ads/InSceneAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/InSceneAds.h"
#include "game/ads/AdRevenue.h"

namespace {

engine::Ref<AdvertySDKMultiScene>& Held() {
    static engine::Ref<AdvertySDKMultiScene> instance;
    return instance;
}

// The scene's main camera, or none when the scene has none.
void HandOverCamera() {
    engine::InSceneAds::Current().SetMainCamera(engine::Camera::main());
}

}  // namespace

engine::Ref<AdvertySDKMultiScene> AdvertySDKMultiScene::Instance() {
    return Held();
}

bool AdvertySDKMultiScene::isInstance() const {
    return Held().get_or_null() == this;
}

void AdvertySDKMultiScene::Awake() {
    // Comes before the duplicate check on purpose: a copy arriving with a new scene still has to
    // pass on that scene's camera before it goes.
    HandOverCamera();
    if (auto held = Held(); held && held.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Held() = this;
    auto& sdk = engine::InSceneAds::Current();
    sdk.SetUserConsent(true);
    sdk.Init(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdvertySDKMultiScene::OnEnable() {
    // Only the starter listens, and once per enabling: a copy on its way out or a second
    // subscription would report every advert again.
    if (!isInstance() || readyListener_) return;
    engine::Ref<AdvertySDKMultiScene> me(this);
    readyListener_ = engine::InSceneAds::Current().adReady.Add(
        [me](double price, int width, int height) { me->HandleAdReady(price, width, height); },
        this);
}

void AdvertySDKMultiScene::OnDisable() {
    if (!readyListener_) return;
    engine::InSceneAds::Current().adReady.Remove(readyListener_);
    readyListener_ = 0;
}

void AdvertySDKMultiScene::OnDestroy() {
    // A destroyed copy must leave the service running for the instance that owns it.
    if (!isInstance()) return;
    engine::InSceneAds::Current().Terminate();
    Held().Reset();
}

void AdvertySDKMultiScene::HandleAdReady(double price, int width, int height) {
    AdRevenue::ReportInScene(price, width, height);
}

void SetCameraAdverty::Start() {
    HandOverCamera();
}
