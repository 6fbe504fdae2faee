#pragma once
// Level nodes that act on the level's hints, the head-up display's clock and a progress bar;
// each acts once per run and completes in the same call.

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "game/core/Hint.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/ListHint.h"
#include "game/mechanics/Node.h"
#include "game/ui/UIProgressBar.h"

// Asks the hint provider for its next hint and does not wait for it to play.
class InvokeHint : public Node {
public:
    engine::Ref<Hint> hint;

    KW_REFLECT(InvokeHint, Node, hint)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The text hint line at `index` is no longer offered.
class RemoveListHint : public Node {
public:
    engine::Ref<ListHint> hint;
    int index = 0;

    // Authoring only.
    void Rename() {}

    KW_REFLECT(RemoveListHint, Node, hint, index)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The hint node at `indexToRemove` is no longer offered.
class RemoveActionListHint : public Node {
public:
    engine::Ref<ActionListHint> hint;
    int indexToRemove = 0;

    KW_REFLECT(RemoveActionListHint, Node, hint, indexToRemove)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Lets the head-up display's clock count on from where it stopped.
class ContinueClockCounterOnGameplay : public Node {
public:
    KW_REFLECT(ContinueClockCounterOnGameplay, Node)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// The bar starts again at 0 of `maxValue`.
class SetUIProgressBarMaxValue : public Node {
public:
    engine::Ref<UIProgressBar> progressBar;
    int maxValue = 0;

    KW_REFLECT(SetUIProgressBarMaxValue, Node, progressBar, maxValue)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
