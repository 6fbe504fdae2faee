/*
 * Applies one editor-set value to a text or a behaviour, or logs an event, without suspending in
 * the run. The setters check their reference before touching it, so a missing one is reported
 * under its field name.
 */
#include "game/mechanics/TextNodes.h"

#include "engine/data/Format.h"
#include "engine/platform/Analytics.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"
#include "game/mechanics/BroadcastMessageNodes.h"

namespace {

void SetTextOf(const Node& node, engine::Ref<engine::Text>& text, const std::string& value) {
    RequireReference(node, text.alive(), "text");
    text->SetText(value);
}

}  // namespace

engine::Task<> SetHintText::OnRunning(engine::CancellationToken) {
    SetTextOf(*this, text, content);
    co_return;
}

engine::Task<> SetTextMeshPro::OnRunning(engine::CancellationToken) {
    SetTextOf(*this, text, content);
    co_return;
}

engine::Task<> SetTextLocalization::OnRunning(engine::CancellationToken) {
    // Localized first: without the service the text stays as it was.
    std::string localized = LocalizedText(id);
    SetTextOf(*this, text, localized);
    co_return;
}

engine::Task<> SetEnableBehaviour::OnRunning(engine::CancellationToken) {
    RequireReference(*this, behaviour.alive(), "behaviour");
    behaviour->SetEnabled(value);
    co_return;
}

engine::Task<> LogFirebaseLevelInteraction::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    // Subscribed before any run, so that the index broadcast finds its handler; until it arrives
    // the index stays 0 and a log would say level 001.
    Messenger::AddListener(
        Message::GetCurrentLevelIndex, [this](int index) { GetCurrentLevelIndexHandler(index); },
        this);
}

engine::Task<> LogFirebaseLevelInteraction::OnRunning(engine::CancellationToken) {
    // The index counts from zero: 4 with content "win" gives LOG_LEVEL_005_win.
    engine::Analytics::Current().LogEvent(
        engine::Format("LOG_LEVEL_{0:D3}_{1}", currentLevelIndex + 1, content));
    co_return;
}
