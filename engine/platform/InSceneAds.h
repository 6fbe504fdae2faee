#pragma once
// The in-scene advertising service: adverts drawn on surfaces inside the scene, seen through the
// camera it is handed. It is given the player's consent, initialised once and terminated; each
// advert it makes ready is announced with its price in US dollars and its size in pixels.

#include "engine/core/Engine.h"
#include "engine/events/ListenerList.h"

namespace engine {

class InSceneAds {
public:
    virtual ~InSceneAds() = default;
    static InSceneAds& Current();

    // The camera the adverts are seen through; null for none.
    virtual void SetMainCamera(const Object* camera) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void Init(const Object* owner) = 0;
    virtual void Terminate() = 0;

    // Price, width, height.
    ListenerList<double, int, int> adReady{"in-scene advert ready listener"};
};

}  // namespace engine
