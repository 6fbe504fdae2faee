/*
 * Keeps the journal of simulated service calls and decides when and how each request is answered.
 * A request is journaled first, then settled from the script, settled by the automatic policy, or
 * left in the waiting queue until it is answered by hand. The three ways meet in Settle, which
 * passes the callback through Deliver to the engine's queue instead of running it inside the call.
 * Work delayed by real time takes another path: it sits in its own list, which a stage hook checks
 * each frame. The random generator is shared by the services, so the order of their rolls affects
 * the results.
 */
#include "engine/platform/SimulationCore.h"

#include <algorithm>

namespace engine {

// The failure flag is looked at first, so a failed answer counts as a fault even if its text is
// "canceled".
SimTaskEnd TaskEndOf(const SimAnswer& answer) {
    if (!answer.ok) return SimTaskEnd::Faulted;
    return answer.text == "canceled" ? SimTaskEnd::Canceled : SimTaskEnd::Completed;
}

// The generator can take its seed from the policy here because the class declares the policy
// before the generator, and members are initialised in that order.
SimulationCore::SimulationCore(Engine& engine) : engine_(engine), random_(automatic_.seed) {
    // Timed answers are handed to the queue at the start of a frame, once real time has moved.
    hook_ = engine_.AddStageHook(
        FrameStage::Time, [this] { RunTimed(); }, 1000);
}

SimulationCore::~SimulationCore() {
    // The hook's lambda holds this object's address, so it must not stay registered after the
    // object is gone.
    engine_.RemoveStageHook(hook_);
}

void SimulationCore::SetAutomatic(const AutomaticPolicy& automatic) {
    automatic_ = automatic;
    // Starts the sequence over even when the seed is unchanged, so the same requests in the same
    // order get the same rolls again.
    random_.seed(automatic.seed);
}

void SimulationCore::Record(std::string service, std::string call,
                            std::vector<std::string> arguments, CallThread thread) {
    journal_.push_back({std::move(service), std::move(call), std::move(arguments), thread});
}

void SimulationCore::Request(std::string service, std::string call,
                             std::vector<std::string> arguments, const Object* owner,
                             RequestKind kind, std::function<void(const SimAnswer&)> settle) {
    Record(service, call, arguments);
    // Takes a copy of the journal entry, so clearing or growing the journal does not disturb a
    // waiting request.
    Waiting w{journal_.back(), OwnerRef(owner), owner, std::move(settle)};
    if (policy_ == AnswerPolicy::Script) {
        auto it = script_.find(w.entry.call);
        // With the queue for this call missing or used up, control falls through to the waiting
        // list. An answer scripted later does not reach a request already waiting there; that one
        // has to be answered by hand.
        if (it != script_.end() && !it->second.empty()) {
            SimAnswer a = std::move(it->second.front());
            it->second.pop_front();
            Settle(std::move(w), std::move(a));
            return;
        }
    }
    if (policy_ == AnswerPolicy::Automatic) {
        // Requests of the Always kind skip the roll and draw no random number, so they do not
        // shift the outcomes of later loads.
        bool ok = kind == RequestKind::Always || Roll(automatic_.fillRate);
        Settle(std::move(w), ok ? SimAnswer::Ok() : SimAnswer::Fail(204, "No fill"));
        return;
    }
    waiting_.push_back(std::move(w));
}

void SimulationCore::Settle(Waiting w, SimAnswer answer) {
    // Reads the policy in force at the time of settling, not at the time of the request; outside
    // the automatic policy an answer takes one frame.
    int frames = policy_ == AnswerPolicy::Automatic ? automatic_.latencyFrames : 1;
    auto settle = std::move(w.settle);
    Deliver(
        w.owner.alive() ? w.rawOwner : nullptr,
        [settle = std::move(settle), answer = std::move(answer)] {
            if (settle) settle(answer);
        },
        frames);
}

// Counts latency down by posting itself again: 3 frames means a post that delivers with 2, then
// one with 1, which posts the function itself. Zero and negative counts are treated as one.
void SimulationCore::Deliver(const Object* owner, std::function<void()> fn, int frames) {
    OwnerRef ref(owner);
    if (frames <= 1) {
        engine_.Post(std::move(fn), ref.alive() ? owner : nullptr);
        return;
    }
    // One more frame in the queue per frame of latency; the owner is checked at each hop.
    engine_.Post([this, owner, fn = std::move(fn),
                  frames]() mutable { Deliver(owner, std::move(fn), frames - 1); },
                 owner);
}

// The deadline is in real time and is checked once a frame, so the function is queued at the first
// check at or after it, not at the exact moment.
void SimulationCore::DeliverAfter(const Object* owner, std::function<void()> fn, float seconds) {
    timed_.push_back({engine_.time().realtime + seconds, OwnerRef(owner), owner, std::move(fn)});
}

void SimulationCore::RunTimed() {
    double now = engine_.time().realtime;
    // Entries that are due are taken out before any is posted, so the list is not changed by
    // others during the walk. They are posted in the order they were added, even if a later one
    // had the earlier deadline.
    std::vector<Timed> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        // The small margin lets a deadline missed only by floating-point rounding count as
        // reached.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : due)
        if (t.owner.alive()) engine_.Post(std::move(t.fn), t.rawOwner);
}

// Returns copies, so the result stays valid when the requests are answered afterwards.
std::vector<JournalEntry> SimulationCore::Pending(const std::string& call) const {
    std::vector<JournalEntry> out;
    for (const auto& w : waiting_)
        if (call.empty() || w.entry.call == call) out.push_back(w.entry);
    return out;
}

bool SimulationCore::Answer(const std::string& call, SimAnswer answer) {
    return AnswerFirst([&](const JournalEntry& e) { return e.call == call; }, std::move(answer));
}

bool SimulationCore::Answer(const std::string& call, const std::string& firstArgument,
                            SimAnswer answer) {
    return AnswerFirst(
        [&](const JournalEntry& e) {
            // Tells apart requests of the same call, such as two loads for different units. The
            // check for an empty list must come before the first argument is read.
            return e.call == call && !e.arguments.empty() && e.arguments[0] == firstArgument;
        },
        std::move(answer));
}

bool SimulationCore::AnswerFirst(const std::function<bool(const JournalEntry&)>& match,
                                 SimAnswer answer) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return match(w.entry); });
    if (it == waiting_.end()) return false;
    Waiting w = std::move(*it);
    // Removed before it is settled, so one request cannot be answered twice. Requests join at the
    // back, which makes the first match the oldest.
    waiting_.erase(it);
    Settle(std::move(w), std::move(answer));
    return true;
}

// Ends because each round removes one waiting request, and the callbacks run later from the queue,
// so they cannot add new requests during the loop. Returns how many were answered.
int SimulationCore::AnswerAll(const std::string& call, const SimAnswer& answer) {
    int n = 0;
    while (Answer(call, answer)) ++n;
    return n;
}

// Answers for one call are used first in, first out, and only by requests made under the Script
// policy.
void SimulationCore::Script(const std::string& call, SimAnswer answer) {
    script_[call].push_back(std::move(answer));
}

// The two bounds return without drawing, so a rate of 0 or 1 is exact and leaves the sequence
// where it was. Between them the draw lies from 0 up to but not including 1.
bool SimulationCore::Roll(double chance) {
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < chance;
}

int SimulationCore::Count(const std::string& service, const std::string& call) const {
    return static_cast<int>(std::count_if(
        journal_.begin(), journal_.end(),
        [&](const JournalEntry& e) { return e.service == service && e.call == call; }));
}

// For example, a "GetValue" call with the argument "speed" becomes "GetValue speed". The service
// name is not part of the line, so lines of different services can look alike when all are listed.
std::vector<std::string> SimulationCore::Calls(const std::string& service) const {
    std::vector<std::string> out;
    for (const auto& e : journal_) {
        if (!service.empty() && e.service != service) continue;
        std::string line = e.call;
        for (const auto& a : e.arguments) line += " " + a;
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace engine
