/*
 * Checks nodes that act on other gesture nodes rather than on fingers. A tap is left running with
 * no finger down, then a second node forces it, and the order in which the two tasks finish is
 * compared. The remaining tests look at which classes share the control interface and what a run
 * does with nothing assigned.
 */
#include "GestureFixture.h"
#include "engine/core/Object.h"
#include "game/interaction/GestureControlNodes.h"
#include "game/interaction/Tap.h"

namespace test {
namespace {

using namespace Flow::Control;

class GestureControlTest : public GestureTest {
public:
    template <class T>
    T* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(GestureControlTest, ForcingATapEndsItsRunAtTheNextPoll) {
    auto* tap = Make<Flow::Interaction::Tap>("Tap");
    tap->target = Box("Button", {0, 0, 0});
    tap->layerMask = 1 << kTapLayer;
    auto* force = Make<ForceTapCompleted>("Force");
    force->tap = tap;
    tap->Init(source.Token()).GetResult();
    engine::Task<> run = tap->Run(source.Token());
    Step(3);
    engine::Task<> forced = force->Run(source.Token());
    EXPECT_TRUE(forced.IsSucceeded()) << "completes at once";
    // Forcing leaves the tap's task pending; it ends only when the next frame steps the engine, so
    // this check must come before Step.
    EXPECT_TRUE(!run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(GestureControlTest, AllButTheDragAndScaleForceAreControlNodes) {
    EXPECT_NE(dynamic_cast<IControlNode*>(Make<ForceTapCompleted>("a")), nullptr);
    EXPECT_NE(dynamic_cast<IControlNode*>(Make<ForceDragScrollRectComplete>("b")), nullptr);
    EXPECT_NE(dynamic_cast<IControlNode*>(Make<DisableMoveByFinger>("c")), nullptr);
    EXPECT_NE(dynamic_cast<IControlNode*>(Make<ForceDragSingleTargetCompleted>("e")), nullptr);
    EXPECT_EQ(dynamic_cast<IControlNode*>(Make<ForceDragAndScaleComplete>("d")), nullptr);
}

TEST_F(GestureControlTest, AnUnsetTargetFailsTheRun) {
    std::vector<Node*> nodes = {
        Make<ForceTapCompleted>("a"), Make<ForceDragScrollRectComplete>("b"),
        Make<DisableMoveByFinger>("c"), Make<ForceDragAndScaleComplete>("d"),
        Make<ForceDragSingleTargetCompleted>("e")};
    for (Node* node : nodes) {
        SCOPED_TRACE(node->gameObject()->name);
        // GetResult stays inside the macro so that an exception held in the task counts too.
        EXPECT_THROW(node->Run(source.Token()).GetResult(), engine::MissingReferenceException);
    }
}

}  // namespace
}  // namespace test
