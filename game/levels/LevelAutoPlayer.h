#pragma once

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Color.h"

// Plays the level of a scene that has no game manager (a level opened on its own while making
// it): at its first frame it initialises and plays the scene's LevelPlayer. The hint keeps the
// text set in the level's data.
class LevelAutoPlayer : public engine::Behaviour {
public:
    // Cancelled when this component is destroyed; no run uses it. A copy has its own.
    engine::Fresh<engine::CancellationTokenSource> source;

    void Start() override;
    void OnDestroy() override;
    // Writes the text in a colour tag to the log.
    void Test(const std::string& text, const engine::Color& color);

    KW_REFLECT(LevelAutoPlayer, engine::Behaviour)

private:
    static engine::Task<> PlayLevel();
};
