#pragma once
// The nodes by which a level reports its end to the game: each sends one message on the bus when
// run and completes in the same call.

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

}  // namespace BroadcastMessage
