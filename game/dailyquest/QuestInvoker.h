#pragma once

#include <memory>
#include <utility>

#include "game/dailyquest/IQuestProgressionInvoker.h"

// What every invoker shares: it keeps the progression of the last Init, listens from the first
// Init on, once, and its handlers do nothing before an Init or after the object is gone (bus
// and repository listeners outlive it).
class QuestInvoker : public IQuestProgressionInvoker {
public:
    QuestInvoker() = default;
    // Listeners point at this object.
    QuestInvoker(const QuestInvoker&) = delete;
    QuestInvoker& operator=(const QuestInvoker&) = delete;

    std::shared_ptr<IQuestProgression> progression;

    void Init(std::shared_ptr<IQuestProgression> questProgression) final {
        progression = std::move(questProgression);
        if (listening_) return;
        listening_ = true;
        Listen();
    }

protected:
    // Subscribes to what advances the quest; called at the first Init only.
    virtual void Listen() = 0;

    // The handler, run only while this object lives and has a progression.
    template <class F>
    auto Guarded(F handler) {
        return [this, alive = std::weak_ptr<int>(alive_), handler](const auto&... args) {
            if (!alive.expired() && progression) handler(args...);
        };
    }
    // Expires with this object; for the loops that outlive a call.
    std::weak_ptr<int> Token() const { return alive_; }

private:
    bool listening_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
