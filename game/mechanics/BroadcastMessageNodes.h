#pragma once
// The nodes by which a level speaks to the game: each sends one message on the bus and completes
// in the same call.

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

}  // namespace BroadcastMessage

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
