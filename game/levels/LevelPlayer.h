#pragma once

#include <memory>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/core/Hint.h"
#include "game/mechanics/Node.h"

class ILocalizationService;

// The component on every level object's root: it holds the level's node tree and hint provider,
// owns the token every node of the level runs under, and keeps a list hint's text in the current
// language. The game manager sets `id`, calls UpdateHint, awaits Init, then awaits Play.
class LevelPlayer : public engine::Behaviour {
public:
    engine::Ref<Node> root;
    engine::Ref<Hint> hint;
    std::string id;
    // Cancelled by Cancel() and at destruction; never replaced. A copy has its own.
    engine::Fresh<engine::CancellationTokenSource> source;

    // Initialises the node tree, then the hint, then follows the language. A missing root or
    // hint fails it with an error naming the level.
    engine::Task<> Init();
    // Runs the root node under the level's token; a cancelled run completes normally.
    engine::Task<> Play();
    // Final for this level instance.
    void Cancel();
    void GetHint();
    void GetAnswer();
    // Localizes "Hint." + id and gives it to SetHint.
    void UpdateHint();
    // A list hint takes the text; any hint is initialised again.
    void SetHint(const std::string& content);
    void SetId(const std::string& levelId) { id = levelId; }

    void OnDestroy() override;

    KW_REFLECT(LevelPlayer, engine::Behaviour, root, hint, Cancel, GetHint, GetAnswer, UpdateHint,
               SetHint, SetId)

private:
    // "Level <id>" (the object's name when no id is set), for error messages.
    std::string LevelName() const;
    Hint& RequireHint() const;
    Node& RequireRoot() const;
    void Unsubscribe();

    // The language subscription; a copy has none.
    engine::Fresh<std::weak_ptr<ILocalizationService>> localization_;
    engine::Fresh<int> languageSubscription_;
};
