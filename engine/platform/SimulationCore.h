#pragma once
// What every simulated phone service shares: one journal of the calls it got, and one way of
// answering them. An answer is never given inside the caller's call: it goes through the main
// thread queue on a later frame and is bound to the object that asked, so it is dropped once that
// object is gone. Three policies decide the answers:
//
// - ByHand: a request waits until a test answers it (Answer, AnswerAll).
// - Script: the next queued answer for that call is used; with none queued it waits by hand.
// - Automatic: a seeded generator decides (fill rate, latency, show length, reward, revenue);
//   the game uses this one.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

// The thread a call was made on: the engine's main thread or the phone's interface thread.
enum class CallThread { Main, PhoneUi };

struct JournalEntry {
    std::string service;
    std::string call;
    std::vector<std::string> arguments;
    CallThread thread = CallThread::Main;
};

enum class AnswerPolicy { ByHand, Script, Automatic };

// The seeded automatic policy.
struct AutomaticPolicy {
    uint32_t seed = 1;
    double fillRate = 1.0;     // share of loads that fill
    int latencyFrames = 1;     // frames before an answer (at least 1)
    float showSeconds = 0.5f;  // how long a full-screen advert stays up, in real time
    double rewardRate = 1.0;   // share of rewarded showings watched to the end
    double revenue = 0.001;    // revenue of one impression
};

// An answer: success, or a failure with a code and a message. `text` carries a payload for
// answers that have one (a consent text, the stages of a showing).
struct SimAnswer {
    bool ok = true;
    int code = 0;
    std::string text;

    static SimAnswer Ok(std::string text = {}) { return {true, 0, std::move(text)}; }
    static SimAnswer Fail(int code, std::string message) {
        return {false, code, std::move(message)};
    }
};

// How an answer ends a request a service models as a task: a failure is a fault, the text
// "canceled" a cancellation, anything else completes it.
enum class SimTaskEnd { Completed, Canceled, Faulted };
SimTaskEnd TaskEndOf(const SimAnswer& answer);

// How the automatic policy answers a request: by the fill rate, or always with success.
enum class RequestKind { Fill, Always };

class SimulationCore : public EngineService {
public:
    explicit SimulationCore(Engine& engine);
    ~SimulationCore() override;
    static SimulationCore& Current() { return Engine::Current().Get<SimulationCore>(); }

    void SetPolicy(AnswerPolicy policy) { policy_ = policy; }
    AnswerPolicy policy() const { return policy_; }
    // Sets the automatic policy and seeds its generator afresh.
    void SetAutomatic(const AutomaticPolicy& automatic);
    const AutomaticPolicy& automatic() const { return automatic_; }

    // Journal only.
    void Record(std::string service, std::string call, std::vector<std::string> arguments = {},
                CallThread thread = CallThread::Main);
    // Records the call and answers it by the policy on a later frame; `settle` runs on the main
    // thread unless `owner` is destroyed first.
    void Request(std::string service, std::string call, std::vector<std::string> arguments,
                 const Object* owner, RequestKind kind,
                 std::function<void(const SimAnswer&)> settle);

    // Runs `fn` through the main thread queue after `frames` frames (at least one), bound to owner.
    void Deliver(const Object* owner, std::function<void()> fn, int frames = 1);
    // The same after `seconds` of real time.
    void DeliverAfter(const Object* owner, std::function<void()> fn, float seconds);

    // By hand: requests still waiting, oldest first (optionally of one call only).
    std::vector<JournalEntry> Pending(const std::string& call = {}) const;
    // Answers the oldest waiting request of the call; false when none waits.
    bool Answer(const std::string& call, SimAnswer answer);
    // The same for the oldest request of the call whose first argument (a unit id) is this one.
    bool Answer(const std::string& call, const std::string& firstArgument, SimAnswer answer);
    int AnswerAll(const std::string& call, const SimAnswer& answer);
    // Script: the next request of the call takes this answer.
    void Script(const std::string& call, SimAnswer answer);

    // The automatic generator: true with the given chance.
    bool Roll(double chance);

    const std::vector<JournalEntry>& journal() const { return journal_; }
    int Count(const std::string& service, const std::string& call) const;
    // The calls of one service (or all), each as "call arg1 arg2".
    std::vector<std::string> Calls(const std::string& service = {}) const;
    void ClearJournal() { journal_.clear(); }

private:
    struct Waiting {
        JournalEntry entry;
        OwnerRef owner;
        const Object* rawOwner;
        std::function<void(const SimAnswer&)> settle;
    };
    struct Timed {
        double due;
        OwnerRef owner;
        const Object* rawOwner;
        std::function<void()> fn;
    };
    void Settle(Waiting w, SimAnswer answer);
    bool AnswerFirst(const std::function<bool(const JournalEntry&)>& match, SimAnswer answer);
    void RunTimed();

    Engine& engine_;
    AnswerPolicy policy_ = AnswerPolicy::Automatic;
    AutomaticPolicy automatic_;
    std::mt19937 random_;
    std::vector<JournalEntry> journal_;
    std::deque<Waiting> waiting_;
    std::map<std::string, std::deque<SimAnswer>> script_;
    std::vector<Timed> timed_;
    int hook_ = 0;
};

}  // namespace engine
