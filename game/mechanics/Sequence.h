#pragma once

#include "game/mechanics/NodeContainer.h"

namespace Control {

// Runs its children one after another. A cancelled token stops it before the next child, and the
// sequence then ends as a completed run: the level's flow above it decides from the token.
class Sequence : public NodeContainer {
public:
    KW_REFLECT(Control::Sequence, NodeContainer)

protected:
    // A child whose object is switched off by its own flag when its turn comes is passed over.
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Control
