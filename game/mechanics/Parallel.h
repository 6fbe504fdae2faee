#pragma once

#include "game/mechanics/NodeContainer.h"

namespace Control {

// Starts all its children together and waits until every one has ended. It ends as a cancelled
// run as soon as its token is cancelled, without waiting for the children, which each stop when
// they notice the token; the first failure of a child fails it at once.
class Parallel : public NodeContainer {
public:
    KW_REFLECT(Control::Parallel, NodeContainer)

protected:
    // Children whose object is switched off by its own flag are not started.
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Control
