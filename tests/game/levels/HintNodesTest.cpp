/*
 * Runs small level nodes that act on another object: hint removal, the clock and the progress bar.
 * Each test makes the node, points it at its object where it needs one, runs it and checks the
 * effect without stepping frames.
 */
#include <gtest/gtest.h>

#include "../mechanics/NodeFixture.h"
#include "game/levels/HintNodes.h"
#include "game/ui/UIManager.h"

namespace test {
namespace {

class HintNodesTest : public NodeTest {};

// Index 0 removes "A", and 7 names no line, yet both runs succeed. The next hint is then "B".
TEST_F(HintNodesTest, RemovalsReachTheHintProviderWhateverTheIndex) {
    auto* hints = engine::GameObject::Create("Hint")->AddComponent<ListHint>();
    hints->SetText("A\nB\nC");
    hints->Init();
    auto* remove = Make<RemoveListHint>("remove");
    remove->hint = hints;
    for (int index : {0, 7}) {
        remove->index = index;
        EXPECT_TRUE(remove->Run(source.Token()).IsSucceeded());
    }
    EXPECT_EQ(hints->NextHintText(), "B");

    auto* actions = engine::GameObject::Create("Actions")->AddComponent<ActionListHint>();
    auto* removeAction = Make<RemoveActionListHint>("remove action");
    removeAction->hint = actions;
    removeAction->indexToRemove = 2;
    removeAction->Run(source.Token()).GetResult();
    EXPECT_EQ(actions->removedHintIndexes, (std::vector<int>{2}));
}

// The manager has no pages, so the run faults and GetResult throws the stored error. FAIL catches
// the case where it does not.
TEST_F(HintNodesTest, TheClockNodeFailsWithoutTheGameplayPage) {
    auto* manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->Init();
    engine::Task<> run = Make<ContinueClockCounterOnGameplay>("continue")->Run(source.Token());
    ASSERT_TRUE(run.IsFaulted());
    try {
        run.GetResult();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Can not found page of type"), std::string::npos)
            << e.what();
    }
}

// The old value 2 would fit under the new maximum 5, so the 0 is a real reset, not a clamp.
TEST_F(HintNodesTest, TheProgressBarStartsAgainAtZeroOfItsNewMaximum) {
    auto* bar = engine::GameObject::Create("bar")->AddComponent<UIProgressBar>();
    bar->currentValue = 2;
    auto* node = Make<SetUIProgressBarMaxValue>("max");
    node->progressBar = bar;
    node->maxValue = 5;
    node->Run(source.Token()).GetResult();
    EXPECT_EQ(bar->maxValue, 5);
    EXPECT_EQ(bar->currentValue, 0);
}

}  // namespace
}  // namespace test
