#pragma once
// Makes a paid reward durable. A page that pays writes its own keys (the claim flag, its date)
// without flushing, then commits: the game's whole state (the currencies above all) is saved
// and the store flushed once, so no flush can keep the claim without what it paid. Registered
// in the ServiceLocator by the game manager, which the pages cannot see.

#include "engine/core/Log.h"
#include "game/core/IService.h"
#include "game/core/ServiceLocator.h"

class IRewardCommit : public IService {
public:
    // Saves everything the game keeps and flushes the store once.
    virtual void CommitReward() = 0;

    // Commits through the registered service. Without one (a page tested on its own) the keys
    // stay unflushed, as the warning says; the caller's claim is not undone.
    static void Commit() {
        if (!ServiceLocator::Has<IRewardCommit>()) {
            engine::Log::Warning(
                "No reward commit is registered: the reward is saved at the next save");
            return;
        }
        ServiceLocator::Get<IRewardCommit>()->CommitReward();
    }
};
