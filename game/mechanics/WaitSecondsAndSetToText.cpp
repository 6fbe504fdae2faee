#include "game/mechanics/WaitSecondsAndSetToText.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/EditorReference.h"
#include "game/core/Message.h"

engine::Task<> WaitSecondsAndSetToText::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    stopListener_ = Messenger::AddListener(
        Message::StopCoolDown, [this] { StopCoolDownHandler(); }, this);
    winListener_ = Messenger::AddListener(
        Message::LevelWin, [this] { LevelWinHandler(); }, this);
}

engine::Task<> WaitSecondsAndSetToText::OnBeginRun(engine::CancellationToken token) {
    co_await Node::OnBeginRun(token);
    isCompleted = false;
}

engine::Task<> WaitSecondsAndSetToText::OnRunning(engine::CancellationToken token) {
    // Missing, the text would fail inside the countdown and leave the run waiting for ever.
    if (seconds > 0) RequireReference(*this, text.alive(), "text");
    // A countdown left over from an earlier run (one cancelled, or stopped waiting) would count
    // the same seconds down a second time.
    countDownCoroutine.Stop();
    countDownCoroutine = engine::RoutineScheduler::Current().Start(*this, CountDown());
    co_await engine::WaitUntil([this] { return static_cast<bool>(isCompleted); },
                               engine::PollStage::Update, token);
}

engine::Routine WaitSecondsAndSetToText::CountDown() {
    eslapedTime = seconds;
    while (eslapedTime > 0) {
        co_yield engine::Resume::NextFrame();
        eslapedTime -= engine::Time::deltaTime();
        RequireReference(*this, text.alive(), "text");
        text->SetText(std::to_string(engine::Mathf::RoundToInt(eslapedTime)));
        onUpdateSecondPercentage.Invoke(eslapedTime / seconds);
    }
    isCompleted = true;
}

void WaitSecondsAndSetToText::StopCoolDownHandler() {
    countDownCoroutine.Stop();
}

void WaitSecondsAndSetToText::LevelWinHandler() {
    // With no length there is no share to tell: 0 rather than 0 / 0.
    float left = seconds != 0 ? eslapedTime / seconds : 0.0f;
    Messenger::Broadcast(Message::PercentageTimeRemain, left);
}

void WaitSecondsAndSetToText::OnDisable() {
    Messenger::RemoveListener(Message::StopCoolDown, stopListener_);
    Messenger::RemoveListener(Message::LevelWin, winListener_);
    stopListener_ = engine::ListenerId{};
    winListener_ = engine::ListenerId{};
}
