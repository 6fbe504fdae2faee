#pragma once

#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/mechanics/IControlNode.h"
#include "game/mechanics/Node.h"

// What the two containers share: their children are the first node on each direct child object,
// in sibling order, inactive ones included, gathered and initialised once at the container's
// initialisation. Objects further down belong to their own container.
class NodeContainer : public Node, public Flow::Control::IControlNode {
public:
    NodeContainer() { children.reserve(10); }

    KW_REFLECT(NodeContainer, Node)

protected:
    // Gathers the children, then initialises them one after another; the first failure ends it.
    engine::Task<> OnInit(engine::CancellationToken token) override;

    // Run-time only: a copied container gathers its own children.
    engine::Fresh<std::vector<engine::Ref<Node>>> children;
};
