#pragma once

#include <cstdint>

namespace engine {

class RoutineScheduler;

// A started routine. Copies refer to the same routine; a handle outliving it (or its engine)
// reads as stopped, and stopping it again does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // Ends the routine: its frame is destroyed at once, or, when the routine stops itself from
    // inside, as soon as it next yields.
    void Stop();

    bool operator==(const RoutineHandle& o) const { return serial_ == o.serial_; }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint32_t index, uint64_t serial)
        : scheduler_(scheduler), index_(index), serial_(serial) {}
    // The scheduler, while it is the current engine's.
    RoutineScheduler* Scheduler() const;

    RoutineScheduler* scheduler_ = nullptr;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
