/*
 * Lets a handle query or stop its routine by slot index and serial, after checking that its
 * scheduler still belongs to the current engine.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

// The stored pointer is only compared here, never followed, because the scheduler may already be
// destroyed.
RoutineScheduler* RoutineHandle::Scheduler() const {
    if (!scheduler_) return nullptr;
    Engine* engine = Engine::TryCurrent();
    RoutineScheduler* current = engine ? engine->Find<RoutineScheduler>() : nullptr;
    return current == scheduler_ ? current : nullptr;
}

// A finished slot has serial 0 and a reused one a new serial, so either reads as stopped.
bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = Scheduler();
    return s && index_ < s->slots_.size() && s->slots_[index_].serial == serial_ && serial_ != 0 &&
           !s->slots_[index_].stopped;
}

void RoutineHandle::Stop() {
    if (RoutineScheduler* s = Scheduler()) s->Stop(index_, serial_);
}

}  // namespace engine
