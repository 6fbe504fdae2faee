#pragma once
// Small level nodes that set a text or a switch, or log an interaction; each acts once per run
// and completes in the same call.

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/mechanics/Node.h"

// Sets the text as written, unlocalized.
class SetHintText : public Node {
public:
    // Editor-set.
    engine::Ref<engine::Text> text;
    std::string content;

    KW_REFLECT(SetHintText, Node, text, content)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The same as SetHintText, under the name the older levels use.
class SetTextMeshPro : public Node {
public:
    // Editor-set.
    engine::Ref<engine::Text> text;
    std::string content;

    KW_REFLECT(SetTextMeshPro, Node, text, content)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Sets the text to the id's localization in the language current at the run; a later change of
// language does not refresh it.
class SetTextLocalization : public Node {
public:
    // Editor-set.
    engine::Ref<engine::Text> text;
    std::string id;

    KW_REFLECT(SetTextLocalization, Node, text, id)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetEnableBehaviour : public Node {
public:
    // Editor-set.
    engine::Ref<engine::Behaviour> behaviour;
    bool value = false;

    KW_REFLECT(SetEnableBehaviour, Node, behaviour, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Logs "LOG_LEVEL_<level number, three digits or more>_<content>" to analytics. The level's index
// arrives on the bus right after the level is initialised; the subscription belongs to the node,
// so the node of a level that is gone is never reached.
class LogFirebaseLevelInteraction : public Node {
public:
    // Editor-set.
    std::string content;
    // Set by the code from "GetCurrentLevelIndex".
    int currentLevelIndex = 0;

    void GetCurrentLevelIndexHandler(int index) { currentLevelIndex = index; }

    KW_REFLECT(LogFirebaseLevelInteraction, Node, content)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
