#pragma once
// A frame-stepped routine: a coroutine that says with each co_yield when it wants to go on.
//
//     Routine Blink(GameObject* go) {
//         for (;;) {
//             go->SetActive(!go->activeSelf());
//             co_yield Resume::After(0.5f);
//         }
//     }
//     RoutineScheduler::Current().Start(*this, Blink(gameObject()));
//
// Nothing runs until the routine is started; it then runs at once up to its first co_yield.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// When a routine goes on. Waits count from the frame after the yield.
struct Resume {
    enum class Kind : unsigned char { NextFrame, Seconds, UnscaledSeconds, When };

    // At the next frame's routine stage.
    static Resume NextFrame() { return {}; }
    // Once this many seconds of scaled time have passed (0 or less: next frame, even while the
    // time scale is 0).
    static Resume After(float seconds) { return {Kind::Seconds, seconds, {}}; }
    static Resume AfterUnscaled(float seconds) { return {Kind::UnscaledSeconds, seconds, {}}; }
    // At the first routine stage where the predicate holds, looked at once per frame.
    static Resume When(std::function<bool()> predicate) {
        return {Kind::When, 0, std::move(predicate)};
    }

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        Resume next;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Resume resume) {
            next = std::move(resume);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        Routine(std::move(o)).swap(*this);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is dropped without running.
    ~Routine() {
        if (frame_) frame_.destroy();
    }
    void swap(Routine& o) noexcept { std::swap(frame_, o.frame_); }

    // Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(frame_, {}); }

private:
    explicit Routine(Handle frame) : frame_(frame) {}
    Handle frame_;
};

}  // namespace engine
