#pragma once

namespace Flow::Control {

// Marks the containers and the nodes that steer other nodes.
class IControlNode {
public:
    virtual ~IControlNode() = default;
};

}  // namespace Flow::Control
