/*
 * Runs five kinds of node through the same four presses to check that they agree on which finger
 * may pick an item. Make builds a node around the item, starts its run and hands back a predicate,
 * so the test body need not know the node's type. The test places the item and any blocker first,
 * then scripts the fingers and asks the predicate while the press is still under way. The fixture
 * supplies the screen, the interface band and the cancellation source.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/interaction/DeleteSprite.h"
#include "game/interaction/DeleteSpriteScrollRect.h"
#include "game/interaction/DragAndScaleAtPickUp.h"
#include "game/interaction/DragSingleTargetScrollRect.h"
#include "game/interaction/MoveByFinger.h"

namespace test {
namespace {

using namespace Flow::Interaction;

// Which fingers pick the item, for each of the list, scale, eraser and move nodes: a unit item
// on the Draggable layer at a place, a blocker on that layer in front of it when asked for.
class RowsTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    RowsTest() { engine::LayerMask::SetLayerName(kDraggable, "Draggable"); }

    // Builds and runs the node around `item`; returns whether the current press picked it.
    std::function<bool()> Make(const std::string& kind, engine::BoxCollider2D* item) {
        auto* go = engine::GameObject::Create(kind);
        auto* picture = item->gameObject()->AddComponent<engine::SpriteRenderer>();
        auto tex = std::make_shared<engine::Texture2D>(4, 4);
        tex->Apply();
        // The 4 x 4 texture at 4 pixels per unit gives a picture one unit wide, the size of the
        // item's box.
        picture->sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
        auto* target = Box("Target", {3, 3, 0});
        // Only bit 8 is set (256). The target sits on layer 6 by Box's default, so it is off the
        // mask as well as away from the item and cannot affect the pick.
        const int mask = 1 << kDraggable;
        Node* node = nullptr;
        std::function<bool()> picked;
        if (kind == "list") {
            auto* n = go->AddComponent<DragSingleTargetScrollRect>();
            n->draggable = item;
            n->target = target;
            n->draggableLayer = mask;
            node = n;
            picked = [n] { return n->IsFingerDownInsideDraggable(); };
        } else if (kind == "scale") {
            auto* n = go->AddComponent<DragAndScaleAtPickUp>();
            n->draggable = item;
            n->graphic = picture;
            n->target = target;
            n->draggableLayer = mask;
            node = n;
            picked = [n] { return n->IsFingerDownInsideDraggable(); };
        } else if (kind == "eraser") {
            auto* n = go->AddComponent<DeleteSpriteScrollRect>();
            n->draggableArea = item;
            n->graphic = picture;
            n->deleteCollider2D = target;
            n->eraserGraphic = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
            n->expectedPercentage = 1;
            n->draggableLayer = mask;
            node = n;
            picked = [n] { return n->IsFingerDownInsideDraggable(); };
        } else if (kind == "sprite") {
            auto* n = go->AddComponent<DeleteSprite>();
            n->draggableArea = item;
            n->graphic = picture;
            n->deleteCollider2D = target;
            n->eraserGraphic = picture;
            n->expectedPercentage = 1;
            n->draggableLayer = mask;
            // This kind is observed through its start event instead of a query. The flag is shared
            // because both the listener and the returned predicate outlive this call, and it stays
            // true once set.
            auto pressed = std::make_shared<bool>(false);
            n->onStartDelete.AddListener([pressed] { *pressed = true; });
            node = n;
            picked = [pressed] { return *pressed; };
        } else {
            // Any kind not matched above lands here, so a misspelt name would quietly test this
            // node instead of failing.
            auto* n = go->AddComponent<MoveByFinger>();
            n->draggable = item;
            n->graphic = picture;
            n->draggableLayer = mask;
            node = n;
            picked = [n] { return n->IsFingerDownInsideDraggable(); };
        }
        // Init must finish before Run starts; GetResult also brings out a failure here rather than
        // later as a missed pick.
        node->Init(source.Token()).GetResult();
        runs.push_back(node->Run(source.Token()));
        // The eraser's image brought the interface up, and with it its own test: the band again.
        engine::Touch::Current().SetGuiTest([](const engine::Vector2& p) { return p.y >= 900; });
        return picked;
    }

    // Holds the tasks beyond Make. As a member of the derived class it is destroyed before the
    // fixture's token source and engine.
    std::vector<engine::Task<>> runs;
};

struct RowCase {
    const char* name;
    engine::Vector2 at;  // the item's place
    bool blocked;        // a collider on the mask in front of it
    bool second;         // the press is a second finger's
    bool picked;
};
// GoogleTest finds this by argument type and prints the case's name in a failure message.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RowsPickTest : public RowsTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, RowCase>> {};

TEST_P(RowsPickTest, OnlyTheFirstFingerOffTheInterfaceOnTheFrontmostItemPicks) {
    const auto& [kind, c] = GetParam();
    auto* item = Box("Item", {c.at.x, c.at.y, 0}, kDraggable);
    if (c.blocked) Box("Blocker", {c.at.x, c.at.y, -0.5f}, kDraggable);
    std::function<bool()> picked = Make(kind, item);
    // The extra finger goes down first, at screen (100, 100), clear of both item and interface.
    // Its hold of 6 frames outlasts the other's 2, so the press on the item is a second finger's
    // throughout.
    if (c.second) driver().NewFinger().Down(Screen(-4, -4)).Hold(6).Up();
    driver().NewFinger().Down(Screen(c.at.x, c.at.y)).Hold(2).Up();
    // Two frames only: most predicates ask about the finger being held, so they must be read
    // before the script is played to its release.
    Step(2);
    EXPECT_EQ(picked(), c.picked);
    driver().Run(kFrame);
}

// Five kinds by four cases make 20 tests. World y 4.5 maps to screen y 950, inside the interface
// band that starts at 900.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowsPickTest,
    ::testing::Combine(
        ::testing::Values("list", "scale", "eraser", "sprite", "move"),
        ::testing::Values(RowCase{"FirstFinger", {0, 0}, false, false, true},
                          RowCase{"SecondFinger", {0, 0}, false, true, false},
                          RowCase{"NearerColliderOnTheMask", {0, 0}, true, false, false},
                          RowCase{"OverTheInterface", {0, 4.5f}, false, false, false})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RowCase>>& info) {
        // Joins kind and case, as in list_FirstFinger, which keeps each test name unique as
        // GoogleTest requires.
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace test
