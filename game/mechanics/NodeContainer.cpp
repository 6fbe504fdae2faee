/*
 * Fills the child list that the containers' runs walk, finishing the gathering before the first
 * child's Init, so objects a child adds while initialising are not picked up.
 */
#include "game/mechanics/NodeContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Task<> NodeContainer::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    engine::Transform* parent = transform();
    for (int i = 0; i < parent->childCount(); ++i)
        if (Node* node = parent->GetChild(i)->gameObject()->GetComponent<Node>())
            children.emplace_back(node);
    // By index: Node::Init keeps this container alive meanwhile.
    for (size_t i = 0; i < children.size(); ++i) co_await children[i]->Init(token);
}
