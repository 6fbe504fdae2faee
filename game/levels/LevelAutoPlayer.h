#pragma once

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

// Plays the level of a scene that has no game manager (a level opened on its own while making
// it): at its first frame it initialises and plays the scene's LevelPlayer. The hint keeps the
// text set in the level's data.
class LevelAutoPlayer : public engine::Behaviour {
public:
    LevelAutoPlayer() = default;
    LevelAutoPlayer(const LevelAutoPlayer& other) : engine::Behaviour(other) {}

    // Cancelled when this component is destroyed; no run uses it.
    engine::CancellationTokenSource source;

    void Start() override;
    void OnDestroy() override;
    // Writes the text in a colour tag to the log.
    void Test(const std::string& text, const engine::Color& color);

    KW_REFLECT(LevelAutoPlayer, engine::Behaviour)

private:
    static engine::Task<> PlayLevel();
};
