#pragma once
// The nodes by which a level speaks to the game: each sends one message on the bus and completes
// in the same call.

#include <string>

#include "engine/assets/Reflection.h"
#include "game/mechanics/Node.h"

namespace BroadcastMessage {

class LevelWin : public Node {
public:
    KW_REFLECT(BroadcastMessage::LevelWin, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class LevelLose : public Node {
public:
    KW_REFLECT(BroadcastMessage::LevelLose, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// One more item found, for the head-up display's counter.
class IncreaseProgression : public Node {
public:
    KW_REFLECT(BroadcastMessage::IncreaseProgression, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Sent for completeness: nothing in the game listens to it.
class DisableCounterText : public Node {
public:
    KW_REFLECT(BroadcastMessage::DisableCounterText, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The text nodes localize their id in the language current at the run, not at load.
class SetAndShowQuoteText : public Node {
public:
    // Editor-set.
    std::string localizationId;

    KW_REFLECT(BroadcastMessage::SetAndShowQuoteText, Node, localizationId)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetLosingReason : public Node {
public:
    // Editor-set.
    std::string losingReasonId;

    KW_REFLECT(BroadcastMessage::SetLosingReason, Node, losingReasonId)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetWinTextLocalization : public Node {
public:
    // Editor-set.
    std::string textId;

    KW_REFLECT(BroadcastMessage::SetWinTextLocalization, Node, textId)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace BroadcastMessage

// The key's text in the current language; fails when no localization service is registered.
std::string LocalizedText(const std::string& key);

class ShowWrongIcon : public Node {
public:
    KW_REFLECT(ShowWrongIcon, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Stops the display's clock and every countdown node's count.
class StopCoolDown : public Node {
public:
    KW_REFLECT(StopCoolDown, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Announces the level's number of items when the level is initialised, so the counter is set
// before the head-up display shows, even when the node's branch never runs. Its run does nothing.
class SetMaxItemsProgression : public Node {
public:
    // Editor-set.
    int maxItems = 0;

    KW_REFLECT(SetMaxItemsProgression, Node, maxItems)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
