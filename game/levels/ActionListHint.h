#pragma once

#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/core/Hint.h"
#include "game/mechanics/Node.h"

// Hints as nodes of the level that act the hint out in the scene. They run under this provider's
// own token, not the level's: losing the level does not stop a hint that is playing, destroying
// the level object does.
class ActionListHint : public Hint {
public:
    ActionListHint() { removedHintIndexes.reserve(10); }

    std::vector<engine::Ref<Node>> hintNodes;
    // Repeats allowed.
    std::vector<int> removedHintIndexes;
    // A copy has its own token.
    engine::Fresh<engine::CancellationTokenSource> cts;

    // Initialises every hint node in order (each node only once in its life).
    void Init() override;
    void RemoveHint(int index) override;
    // Runs the first node not removed; it stays the next hint until a level node removes it.
    void GetNextHint() override;
    // Starts every node not removed, all at once.
    void GetAnswer() override;

    void OnDestroy() override;

    KW_REFLECT(ActionListHint, Hint, hintNodes, RemoveHint)

private:
    bool IsRemoved(size_t index) const;
    engine::Task<> InitNodes();
    engine::Task<> RunNode(size_t index);
};
