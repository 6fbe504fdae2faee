#pragma once
// A node that writes what happens to it into a journal, and a fixture that builds trees of them.
// Each test runs its own engine, stepped in frames of 0.25 s.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/mechanics/Node.h"

namespace test {

using Journal = std::vector<std::string>;
using Step = std::function<engine::Task<>(engine::CancellationToken)>;

// Journal lines are "<object name> <step>".
class ProbeNode : public Node {
public:
    Step init;     // null: nothing more at initialisation
    Step running;  // null: the work completes at once
    Journal* journal = nullptr;

    KW_REFLECT(test::ProbeNode, Node)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override {
        co_await Node::OnInit(token);
        Note("init");
        if (init) co_await init(token);
    }
    engine::Task<> OnRunning(engine::CancellationToken token) override {
        Note("run");
        if (running) co_await running(token);
        Note("ran");
    }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(gameObject()->name + " " + what);
    }
};

// Steps for ProbeNode.
inline Step WaitForever() {
    return [](engine::CancellationToken token) {
        return engine::WaitUntil([] { return false; }, engine::PollStage::Update, token);
    };
}
inline Step WaitFrames(int frames) {
    return [frames](engine::CancellationToken token) {
        auto left = std::make_shared<int>(frames);
        return engine::WaitUntil([left] { return --*left <= 0; }, engine::PollStage::Update, token);
    };
}
inline Step Fail(const std::string& message) {
    return [message](engine::CancellationToken) -> engine::Task<> {
        throw std::runtime_error(message);
        co_return;
    };
}

class NodeTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    // The node's events write "<name> onStartRun" and "<name> onEndRun".
    void Listen(Node* node) {
        std::string name = node->gameObject()->name;
        node->onStartRun.AddListener([this, name] { journal.push_back(name + " onStartRun"); });
        node->onEndRun.AddListener([this, name] { journal.push_back(name + " onEndRun"); });
    }

    // A new object with a node of type T, under `parent` (a root when null).
    template <class T = ProbeNode>
    T* Make(const std::string& name, Node* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        T* node = go->AddComponent<T>();
        if constexpr (std::is_base_of_v<ProbeNode, T>) node->journal = &journal;
        Listen(node);
        return node;
    }

    engine::Engine engine;
    engine::CancellationTokenSource source;
    Journal journal;
};

}  // namespace test
