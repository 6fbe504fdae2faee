#include "game/mechanics/BroadcastMessageNodes.h"

#include "game/core/Message.h"

namespace BroadcastMessage {

engine::Task<> LevelWin::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::LevelWin);
    co_return;
}

engine::Task<> LevelLose::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::LevelLose);
    co_return;
}

}  // namespace BroadcastMessage
