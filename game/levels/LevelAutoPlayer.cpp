/*
 * Starts the scene's level as a detached task: Start launches PlayLevel and returns, and PlayLevel
 * awaits Init to its end before it awaits Play.
 */
#include "game/levels/LevelAutoPlayer.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/StringExtension.h"
#include "game/levels/LevelPlayer.h"

void LevelAutoPlayer::Start() {
    // PlayLevel is static, so the detached run touches no member of this component.
    PlayLevel().Forget();
}

engine::Task<> LevelAutoPlayer::PlayLevel() {
    LevelPlayer* found = engine::GameObject::FindObjectOfType<LevelPlayer>();
    if (!found)
        throw engine::MissingReferenceException(
            "LevelAutoPlayer: no LevelPlayer in the loaded scenes");
    co_await found->Init();
    co_await found->Play();
}

void LevelAutoPlayer::OnDestroy() {
    source.Cancel();
}

void LevelAutoPlayer::Test(const std::string& text, const engine::Color& color) {
    engine::Log::Info(StringExtension::ToRickTextColor(text, color));
}
