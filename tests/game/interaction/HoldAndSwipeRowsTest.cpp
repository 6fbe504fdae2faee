/*
 * Checks seven gesture nodes against a table, one RowCase for each node class. The single test
 * builds the node through the row's make and compares the finger rules and hit settings of its
 * GestureRow with the row. It then takes the node through Init, Run, a cancel and its destruction,
 * looking at which touch events have listeners from the run onward. Word and Hooked turn rules and
 * listener counts into short strings, so that a row can state what it expects as text.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "GestureFixture.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/interaction/Draw.h"
#include "game/interaction/Hold.h"
#include "game/interaction/HoldItemInArea.h"
#include "game/interaction/SequenceTap.h"
#include "game/interaction/SlowSwipe.h"
#include "game/interaction/Swipe.h"
#include "game/interaction/SwipeInArea.h"

namespace test {
namespace {

using namespace Flow::Interaction;

// A handler's rule in a word: "first" or "any", then "/now" (not over the interface now),
// "/started" (did not start over it) or nothing.
std::string Word(const FingerRule& rule) {
    // With neither interface rule set the word has no suffix, so the result is never empty.
    std::string word = rule.firstFingerOnly ? "first" : "any";
    if (rule.gui == FingerRule::Gui::NotOverNow) word += "/now";
    if (rule.gui == FingerRule::Gui::NotStartedOver) word += "/started";
    return word;
}

// The events hooked now, as letters: D(own), M (update), U(p), T(ap), S(wipe).
std::string Hooked() {
    // The letters come in a fixed order, so listeners on up and down read "DU" whichever was added
    // first. Two listeners on one event still give one letter.
    std::string out;
    if (engine::Touch::OnFingerDown().count()) out += 'D';
    if (engine::Touch::OnFingerUpdate().count()) out += 'M';
    if (engine::Touch::OnFingerUp().count()) out += 'U';
    if (engine::Touch::OnFingerTap().count()) out += 'T';
    if (engine::Touch::OnFingerSwipe().count()) out += 'S';
    return out;
}

struct RowCase {
    const char* name;
    // Builds the node with its own collider; returns it.
    std::function<GestureNode*(GestureTest&, engine::BoxCollider2D*)> make;
    // For update and up an empty word skips the check. For down, tap and swipe the word is read
    // only when the node's runHandlers has that kind, and then an empty one would fail, since Word
    // always returns something.
    const char *down, *update, *up, *tap, *swipe;  // the words of the handlers the node has
    size_t hits;
    bool cleared;
    const char* hookedInRun;
    bool ownOffOutsideRuns;
};
// GoogleTest finds this by overload when it prints the parameter, so a failing row shows its name
// and not its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RowTest : public GestureTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, HandlersFingersBufferAndColliderAsTheRowSays) {
    const RowCase& c = GetParam();
    engine::BoxCollider2D* own = Box("Own", {0, 0, 0});
    GestureNode* node = c.make(*this, own);
    const GestureRow& row = node->Row();
    const auto& kinds = row.runHandlers;
    auto has = [&kinds](FingerEventKind k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    if (has(FingerEventKind::Down)) {
        EXPECT_EQ(Word(row.down), c.down);
    }
    // Decided by the row's word and not by has(): Hold, HoldItemInArea and Draw have an update
    // rule to check although their runs begin without an M hook.
    if (*c.update) {
        EXPECT_EQ(Word(row.update), c.update);
    }
    if (*c.up) {
        EXPECT_EQ(Word(row.up), c.up);
    }
    if (has(FingerEventKind::Tap)) {
        EXPECT_EQ(Word(row.tap), c.tap);
    }
    if (has(FingerEventKind::Swipe)) {
        EXPECT_EQ(Word(row.swipe), c.swipe);
    }
    EXPECT_EQ(row.hitCount, c.hits);
    EXPECT_EQ(row.clearHits, c.cleared);

    node->Init(source.Token()).GetResult();
    EXPECT_EQ(own->enabled(), !c.ownOffOutsideRuns);
    engine::CancellationTokenSource run;
    engine::Task<> task = node->Run(run.Token());
    // No frame has been stepped since Run was called, so the collider and the hooks must be in
    // place by the time Run returns.
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(Hooked(), c.hookedInRun);
    run.Cancel();
    Step();
    EXPECT_EQ(Hooked(), c.hookedInRun) << "a cancelled run stays hooked";
    engine::Object::Destroy(node->gameObject());
    Step();
    EXPECT_EQ(Hooked(), "");
}

// The last argument names each instance after its row, so row names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Nodes, RowTest,
    ::testing::Values(
        RowCase{"Hold",
                [](GestureTest&, engine::BoxCollider2D* own) {
                    auto* n = engine::GameObject::Create("N")->AddComponent<Hold>();
                    n->area = own;
                    return n;
                },
                "first/started", "any", "any", "", "", 10, false, "DU", true},
        RowCase{"HoldItemInArea",
                [](GestureTest& t, engine::BoxCollider2D* own) {
                    auto* n = engine::GameObject::Create("N")->AddComponent<HoldItemInArea>();
                    // The own collider is the draggable here, so ownOffOutsideRuns speaks of the
                    // item; the area is a second collider three units to the right.
                    n->draggable = own;
                    n->graphic = own->gameObject()->AddComponent<engine::SpriteRenderer>();
                    n->area = t.Box("Area", {3, 0, 0});
                    return n;
                },
                "first/now", "first", "any", "", "", 2, true, "DU", true},
        RowCase{"SequenceTap",
                [](GestureTest&, engine::BoxCollider2D* own) {
                    auto* n = engine::GameObject::Create("N")->AddComponent<SequenceTap>();
                    n->target = own;
                    return n;
                },
                "", "", "", "first/started", "", 10, false, "T", true},
        RowCase{"SlowSwipe",
                [](GestureTest&, engine::BoxCollider2D* own) {
                    auto* n = engine::GameObject::Create("N")->AddComponent<SlowSwipe>();
                    n->area = own;
                    return n;
                },
                "first", "first/now", "", "", "", 0, true, "DM", true},
        RowCase{"SwipeInArea",
                [](GestureTest&, engine::BoxCollider2D* own) {
                    auto* n = engine::GameObject::Create("N")->AddComponent<SwipeInArea>();
                    n->area = own;
                    return n;
                },
                "first", "", "", "", "first/now", 0, true, "DS", false},
        RowCase{"Swipe",
                [](GestureTest&, engine::BoxCollider2D*) -> GestureNode* {
                    // The own collider is not given to this node, so it stays on throughout, as it
                    // does for Draw.
                    return engine::GameObject::Create("N")->AddComponent<Swipe>();
                },
                "", "", "", "", "any/now", 0, true, "S", false},
        RowCase{"Draw",
                [](GestureTest&, engine::BoxCollider2D*) -> GestureNode* {
                    auto* n = engine::GameObject::Create("N")->AddComponent<Draw>();
                    n->lineRenderer =
                        engine::GameObject::Create("L")->AddComponent<engine::LineRenderer>();
                    return n;
                },
                "any/started", "any", "any", "", "", 0, true, "DU", false}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
