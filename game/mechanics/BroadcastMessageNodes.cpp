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

engine::Task<> IncreaseProgression::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::IncreaseProgression);
    co_return;
}

}  // namespace BroadcastMessage

engine::Task<> SetMaxItemsProgression::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    Messenger::Broadcast(Message::SetNumberProgression, maxItems);
}

engine::Task<> SetMaxItemsProgression::OnRunning(engine::CancellationToken) {
    co_return;
}
