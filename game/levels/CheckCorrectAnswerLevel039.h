#pragma once

#include <set>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "game/core/Hint.h"
#include "game/mechanics/CenterScrollViewItem.h"
#include "game/mechanics/ItemLists.h"
#include "game/mechanics/Node.h"

// Compares the middle items of the level's carousels. When all show one id not found before, the
// lists point at that id's place, the reward runs and the id's hint goes; a mixed row runs the
// wrong answer, when there is one. Ids found stay found for the level's life.
//
// The carousels are checked when the node is initialised: one that cannot turn, or an item
// without an id, fails the level's start with an error naming it.
class CheckCorrectAnswerLevel039 : public Node {
public:
    std::vector<engine::Ref<CenterScrollViewItem>> centerScrollViewItems;
    std::vector<engine::Ref<TransformsList>> transformsLists;
    engine::Ref<Node> correctAction;
    engine::Ref<Node> wrongAction;  // may be empty: a mixed row then does nothing
    // Hint number id - 1 goes when id is found: the level's hint nodes or its text lines.
    engine::Ref<Hint> hint;

    int ExpectedId() const { return expectedId; }
    const std::set<int>& CorrectAnswers() const { return correctAnswers; }

    KW_REFLECT(CheckCorrectAnswerLevel039, Node, centerScrollViewItems, transformsLists,
               correctAction, wrongAction, hint)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    engine::Fresh<int, 1> expectedId;
    engine::Fresh<std::set<int>> correctAnswers;
};
