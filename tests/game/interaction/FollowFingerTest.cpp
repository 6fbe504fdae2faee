/*
 * Drives a panel that follows a finger and a pool of finger markers through scripted presses,
 * moves and releases. The first fixture records drag events and reads the panel's position, to
 * check offset, bounds, refused presses, followers and disabling in mid-drag. The second counts
 * the active children of the marker object, to check how long markers show, that they are reused,
 * and that their waits end with the object.
 */
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/core/Time.h"
#include "game/interaction/MoveGameObjectFollowFinger.h"
#include "game/interaction/PlayerFingerMarker.h"

namespace test {
namespace {

using Direction = MoveGameObjectFollowFinger::Direction;

class FollowFingerTest : public GestureTest {
public:
    static constexpr int kWallLayer = 9;

    FollowFingerTest() {
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        panel = Box("Panel", {0, 0, 0});
        panel->size = {2, 2};
        // The object stays inactive until the fields and listeners are set, so it becomes active
        // fully configured.
        auto* go = engine::GameObject::Create("Mover");
        go->SetActive(false);
        mover = go->AddComponent<MoveGameObjectFollowFinger>();
        mover->draggable = panel;
        mover->direction = Direction::Horizontal;
        mover->horizontalBound = {-3, 3};
        mover->speed = 1;
        mover->audioName = "Slide";
        mover->onStartDrag.AddListener([this] { events.push_back("start"); });
        mover->onEndDrag.AddListener([this] { events.push_back("end"); });
        mover->gameObject()->SetActive(true);
    }

    engine::Vector3 PanelAt() const { return panel->transform()->position(); }

    engine::BoxCollider2D* panel = nullptr;
    engine::BoxCollider2D* extra = nullptr;
    MoveGameObjectFollowFinger* mover = nullptr;
    std::vector<std::string> events;
};

TEST_F(FollowFingerTest, HorizontalAtSpeedOneFollowsXExactlyNeverYAndStopsAtTheBounds) {
    // The press is 0.5 right of the panel's centre and that offset is kept: a finger at 1.5 puts
    // the panel at 1, and one at 0.25 puts it at -0.25. At 4.5 the result would be 4, which the
    // bound cuts to 3.
    Down(0.5f, 0.5f);
    EXPECT_TRUE(mover->IsFingerDownInsideDraggable());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"Slide"});
    Move(1.5f, 1.5f);
    EXPECT_NEAR(PanelAt().x, 1, 1e-4f);
    EXPECT_NEAR(PanelAt().y, 0, 1e-6f);
    Move(0.25f, -2);
    EXPECT_NEAR(PanelAt().x, -0.25f, 1e-4f);
    Move(4.5f, 0);
    EXPECT_FLOAT_EQ(PanelAt().x, 3) << "held at the right bound";
    Move(-4.5f, 0);
    EXPECT_FLOAT_EQ(PanelAt().x, -3) << "and at the left one";
    Up(-4.5f, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(mover->IsMoving());
    Down(2, 2);  // off the panel, now at x -3
    Move(3, 2);
    EXPECT_FLOAT_EQ(PanelAt().x, -3);
}

TEST_F(FollowFingerTest, PressesThatStartNothing) {
    struct Case {
        const char* what;
        std::function<void(FollowFingerTest&)> set;
        engine::Vector2 at;
    } cases[] = {
        {"a collider on an excepted layer in front, though inside",
         [](FollowFingerTest& t) {
             t.extra = t.Box("Wall", {0, 0, -0.5f}, kWallLayer);
             t.mover->exceptLayers = {engine::LayerMask(1 << kWallLayer)};
         },
         {0.2f, 0.2f}},
        {"no collider hit at all, though inside",
         [](FollowFingerTest& t) { t.panel->gameObject()->SetLayer(2); },  // Ignore Raycast
         {0.2f, 0.2f}},
        {"a hit outside the panel's bounds",
         [](FollowFingerTest& t) {
             t.Box("Other", {3, 3, 0});
         },
         {3, 3}},
    };
    // The rows share one fixture, so each pass undoes the layer, the exception list and the extra
    // wall before the next. The box of the last row is not removed, so a row added after it would
    // still find that box at (3, 3).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(*this);
        Down(c.at.x, c.at.y);
        Move(c.at.x + 1, c.at.y);
        Up(c.at.x + 1, c.at.y);
        EXPECT_FLOAT_EQ(PanelAt().x, 0);
        EXPECT_TRUE(events.empty());
        mover->exceptLayers.clear();
        panel->gameObject()->SetLayer(kTapLayer);
        if (extra) engine::Object::Destroy(extra->gameObject());
        extra = nullptr;
        Step();
    }
    // An entry of several layers matches no single hit.
    Box("Wall", {0, 0, -0.5f}, kWallLayer);
    // The wall is in front and its layer is in this mask, yet the press starts a drag, unlike in
    // the first row, where the mask holds that layer alone.
    mover->exceptLayers = {engine::LayerMask((1 << kWallLayer) | (1 << kTapLayer))};
    Down(0.2f, 0.2f);
    EXPECT_TRUE(mover->IsFingerDownInsideDraggable());
}

TEST_F(FollowFingerTest, FollowersTakeTheDraggablesPlaceNotItsMovement) {
    auto* follower = engine::GameObject::Create("Shadow");
    follower->transform()->SetPosition({5, -2, 0.5f});
    mover->followers = {follower->transform()};
    // The panel goes from 0 to 0.5. A follower that copied the movement would end at (5.5, -2,
    // 0.5); taking the place gives (0.5, 0, 0), depth included.
    Down(0, 0);
    Move(0.5f, 0);
    EXPECT_NEAR(follower->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(follower->transform()->position().y, 0, 1e-6f);
    EXPECT_NEAR(follower->transform()->position().z, 0, 1e-6f);
}

TEST_F(FollowFingerTest, DisabledMidMoveTheFingerNoLongerMovesIt) {
    Down(0, 0);
    Move(1, 0);
    ASSERT_TRUE(mover->IsMoving());
    // Disabling drops the drag state and switches off the panel's collider as well; enabling the
    // mover again switches the collider back on.
    mover->SetEnabled(false);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(mover->IsFingerDownInsideDraggable());
    EXPECT_FALSE(panel->enabled());
    Move(2, 0);
    EXPECT_NEAR(PanelAt().x, 1, 1e-4f);
    Up(2, 0);
    mover->SetEnabled(true);
    EXPECT_TRUE(panel->enabled());
    // The panel is at x 1 and reaches up to y 1, so this press misses it. Movement here could only
    // come from state left by the earlier drag.
    Down(2, 2);
    Move(3, 2);
    EXPECT_NEAR(PanelAt().x, 1, 1e-4f) << "an old finger does not carry over";
}

class FingerMarkerTest : public GestureTest {
public:
    FingerMarkerTest() {
        templ = engine::GameObject::Create("MarkerTemplate");
        templ->SetActive(false);
        marker = engine::GameObject::Create("Markers")->AddComponent<PlayerFingerMarker>();
        marker->marker = templ;
        marker->cam = engine::Camera::main();
    }
    int Shown() const {
        int n = 0;
        engine::Transform* t = marker->transform();
        // Adds 1 for each active child. Pooled markers that are hidden remain children, so this
        // can be lower than the child count.
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    engine::GameObject* templ = nullptr;
    PlayerFingerMarker* marker = nullptr;
};

TEST_F(FingerMarkerTest, FourFingersWithinASecondShowFourMarkersFromAPoolOfFour) {
    // The presses are only five steps apart, so earlier markers are still showing when the next
    // finger lands and none is free for reuse. They stand at x -2, -1, 0 and 1.
    for (int i = 0; i < 4; ++i) {
        Down(static_cast<float>(i) - 2, 1, i + 1);
        Up(static_cast<float>(i) - 2, 1, i + 1);
        Step(5);
    }
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(marker->transform()->childCount(), 4);
    engine::Vector3 first = marker->transform()->GetChild(0)->position();
    EXPECT_NEAR(first.x, -2, 1e-4f);
    EXPECT_NEAR(first.y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(first.z, 0);
    Step(60);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(marker->PoolSize(), 4u);
    // All four markers are hidden by now, so this press has to take one from the pool: the child
    // count stays at 4 while one shows.
    Down(0, 0);
    EXPECT_EQ(marker->transform()->childCount(), 4) << "reused, not made again";
    EXPECT_EQ(Shown(), 1);
}

TEST_F(FingerMarkerTest, MarkersWaitInGameTimeAndEndQuietlyWithTheirObject) {
    Down(0, 0);
    Up(0, 0);
    engine::Time::SetTimeScale(0);
    // Twice the 60 steps that were enough to hide the markers in the test above, so a wait in
    // unscaled time would have ended here.
    Step(120);
    EXPECT_EQ(Shown(), 1) << "paused game time holds the marker";
    engine::Time::SetTimeScale(1);
    Down(1, 1, 2);
    // Time runs again and both markers are still waiting when their object goes. The steps and the
    // press that follow have no expectation of their own; they must simply run through without the
    // destroyed object.
    engine::Object::Destroy(marker->gameObject());
    Step(120);  // the waits end with the object: nothing touched after
    Down(2, 2, 3);
    Step();
}

}  // namespace
}  // namespace test
