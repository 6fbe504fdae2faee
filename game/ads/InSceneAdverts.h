#pragma once
// The in-scene advertising service, started once for the run by the first starter to wake and
// terminated with it; every scene hands its main camera over. Each advert made ready is reported
// as revenue.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

class AdvertySDKMultiScene : public engine::Behaviour {
public:
    // The single living starter, or none.
    static engine::Ref<AdvertySDKMultiScene> Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleAdReady(double price, int width, int height);

    KW_REFLECT(AdvertySDKMultiScene, Behaviour)

private:
    bool isInstance() const;
    engine::ListenerId readyListener_ = 0;
};

class SetCameraAdverty : public engine::Behaviour {
public:
    void Start() override;

    KW_REFLECT(SetCameraAdverty, Behaviour)
};
