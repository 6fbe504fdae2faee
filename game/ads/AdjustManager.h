#pragma once
// Starts the attribution service when its object wakes, with the app token of the game's
// settings; its notices are only logged.

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

class AdjustManager : public engine::Behaviour {
public:
    // Supplied with the game's configuration (settings/ads.json), never built in.
    std::string appToken;

    void Awake() override;

    KW_REFLECT(AdjustManager, Behaviour, appToken)
};
