/*
 * Sends one message per node on the shared Messenger when the node runs. The three text nodes
 * first turn their id into text through LocalizedText and broadcast the result as the payload, so
 * a listener receives words rather than an id. SetMaxItemsProgression is the exception: it
 * broadcasts from OnInit and leaves OnRunning empty.
 */
#include "game/mechanics/BroadcastMessageNodes.h"

#include "game/core/Message.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ILocalizationService.h"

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

engine::Task<> DisableCounterText::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::DisableCounterText);
    co_return;
}

engine::Task<> SetAndShowQuoteText::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::SetQuoteTextThenShow, LocalizedText(localizationId));
    co_return;
}

engine::Task<> SetLosingReason::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::SetLosingReason, LocalizedText(losingReasonId));
    co_return;
}

engine::Task<> SetWinTextLocalization::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::SetWinText, LocalizedText(textId));
    co_return;
}

}  // namespace BroadcastMessage

std::string LocalizedText(const std::string& key) {
    // The service is looked up on every call and no pointer is kept, so a replaced service is
    // picked up by the next text node that runs.
    return ServiceLocator::Get<ILocalizationService>()->Localize(key);
}

engine::Task<> ShowWrongIcon::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::ShowWrongIcon);
    co_return;
}

engine::Task<> StopCoolDown::OnRunning(engine::CancellationToken) {
    Messenger::Broadcast(Message::StopCoolDown);
    co_return;
}

engine::Task<> SetMaxItemsProgression::OnInit(engine::CancellationToken token) {
    // The base step is awaited first, so nothing is announced if it throws.
    co_await Node::OnInit(token);
    Messenger::Broadcast(Message::SetNumberProgression, maxItems);
}

engine::Task<> SetMaxItemsProgression::OnRunning(engine::CancellationToken) {
    co_return;
}
