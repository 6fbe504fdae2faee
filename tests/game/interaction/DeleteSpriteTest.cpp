/*
 * Checks erasing and restoring a picture on two levels. The brush tests call the brush directly
 * with texel positions and compare its colours, count and uploads with boxes worked out by hand.
 * The node tests play fingers against a scene with a picture, a press area and an eraser image,
 * and follow a stroke from press to release through the events, the sounds and the brush's texels.
 * Both use the same 16 x 16 picture, so texel numbers mean the same in either. The node's fields
 * must be set before Init, which prepares the brush from the sprite.
 */
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "game/interaction/DeleteSprite.h"
#include "game/interaction/EraserBrush.h"

namespace test {
namespace {

using Flow::Interaction::BrushShape;
using Flow::Interaction::DeleteSprite;
using Flow::Interaction::EraserBrush;
using Journal = std::vector<std::string>;

constexpr int kSide = 16;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kClear{0, 0, 0, 0};

// The sprite shows its whole texture, as the brush requires. At 2 pixels a unit the 16 texels span
// 8 world units.
std::shared_ptr<engine::Sprite> Picture(const std::vector<engine::Color>& pixels) {
    auto tex = std::make_shared<engine::Texture2D>(kSide, kSide);
    tex->SetPixels(pixels);
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 2);
}
std::vector<engine::Color> Grey() {
    return std::vector<engine::Color>(kSide * kSide, kGrey);
}

// The brush on a 16 x 16 grey picture, erase mode unless told.
class BrushTest : public ::testing::Test {
public:
    void Prepare(bool restore = false, std::vector<engine::Color> pixels = Grey()) {
        brush.Prepare(*Picture(pixels), restore, kClear, engine::Color::white(), "Brush");
    }
    // Texels are stored row by row, i along the row and j counting rows: (2, 8) is at index 8 * 16
    // + 2 = 130.
    bool Erased(int i, int j) const { return brush.colors()[j * kSide + i] == kClear; }
    // The erased texels as the box they fill, checking that they fill it.
    engine::TexelRect ErasedBox() const {
        engine::TexelRect box;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                if (Erased(i, j)) box = box.Union({i, j, 1, 1});
        return box;
    }
    static BrushShape Circle(int r) { return {false, r, {}}; }
    static BrushShape Rect(float w, float h) { return {true, 0, {w, h}}; }

    EraserBrush brush;
};

// The box and the count are checked together because a box alone does not show holes. Circle(2)
// fills a 4 x 4 box with just 11 texels: the 9 at offsets -1 to 1, plus (-2, 0) and (0, -2), while
// (2, 0) and (0, 2) fall in the column and row left out.
TEST_F(BrushTest, FirstStepsStampTheBrushAroundTheirTexel) {
    struct Case {
        BrushShape shape;
        engine::Vector2Int p;
        engine::TexelRect box;  // the erased texels' box
        int count;
    };
    // In the last case p.x is 16, one past the last column. The rectangle would span 14 to 17, and
    // the part inside the picture is 2 columns by 4 rows, 8 texels.
    const Case cases[] = {
        {Rect(4, 4), {8, 8}, {6, 6, 4, 4}, 16},   // p - 2 .. p + 1
        {Circle(2), {8, 8}, {6, 6, 4, 4}, 11},    // column and row p + 2 left out
        {Circle(0), {8, 8}, {8, 8, 1, 1}, 1},     // the texel alone
        {Rect(4, 4), {16, 8}, {14, 6, 2, 4}, 8},  // on the far edge: below W only
    };
    for (const Case& c : cases) {
        // A new brush for each case, so that no count or last position carries over from the one
        // before.
        brush = EraserBrush();
        Prepare();
        EXPECT_TRUE(brush.Step(c.p, c.shape, false));
        EXPECT_EQ(ErasedBox(), c.box) << c.p.x << "," << c.p.y;
        EXPECT_EQ(brush.count(), c.count);
        EXPECT_EQ(brush.lastPos(), c.p);
        // The texture must hold the same texels as the brush's own colours, which shows that the
        // step was uploaded.
        EXPECT_EQ(brush.texture()->texels(), brush.colors());
    }
}

// The last argument of Step tells whether the stroke goes on: false stamps at the point, true
// sweeps from the last position to it.
TEST_F(BrushTest, ASweepCoversItsSegmentAndAStepInPlaceOnlyTheRectangle) {
    Prepare();
    brush.Step({2, 3}, Circle(0), false);
    // From column 2 to column 9 in one step makes 8 texels, though the finger was never seen
    // between them.
    brush.Step({9, 3}, Circle(0), true);
    EXPECT_EQ(ErasedBox(), (engine::TexelRect{2, 3, 8, 1})) << "every texel of the segment";
    EXPECT_EQ(brush.count(), 8);
    EXPECT_FALSE(brush.Step({9, 3}, Circle(3), true)) << "no nearest point: the circle paints none";
    EXPECT_TRUE(brush.Step({9, 3}, Rect(4, 4), true));
    EXPECT_TRUE(Erased(7, 1) && Erased(10, 4) && !Erased(11, 4) && !Erased(7, 0));
    // The 4 x 4 rectangle around (9, 3) covers columns 7 to 10 and rows 1 to 4. Three of its 16
    // texels, columns 7 to 9 of row 3, went with the sweep, so 13 are new.
    EXPECT_EQ(brush.count(), 8 + 13);
}

TEST_F(BrushTest, OnlyChangedTexelsAreUploadedAndCounted) {
    Prepare();
    // Preparing the brush may already have uploaded, so later uploads are counted from here.
    const int uploads = brush.texture()->uploadCount();
    brush.Step({8, 8}, Circle(2), false);
    EXPECT_EQ(brush.texture()->uploadCount(), uploads + 1);
    EXPECT_EQ(brush.texture()->uploadRect(), (engine::TexelRect{6, 6, 4, 4}));
    brush.Step({9, 8}, Circle(1), true);  // inside what is erased already
    EXPECT_EQ(brush.texture()->uploadCount(), uploads + 1) << "an empty step uploads nothing";
    EXPECT_EQ(brush.count(), 11);
    // The sweep runs from (9, 8) to (12, 8) and touches rows 7 and 8. Column 9 is clear there
    // already, which leaves columns 10 to 12 as the uploaded box.
    brush.Step({12, 8}, Circle(1), true);
    EXPECT_EQ(brush.texture()->uploadRect(), (engine::TexelRect{10, 7, 3, 2}))
        << "only the new texels of the step's box";
}

// With the left half clear the share stays below 1 in both modes; a texel within 1e-10 of its
// target counts as there.
TEST_F(BrushTest, TexelsAlreadyAtTheirTargetNeverCount) {
    for (bool restore : {false, true}) {
        std::vector<engine::Color> pixels = Grey();
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide / 2; ++i) pixels[j * kSide + i] = kClear;
        // This texel lies in the grey half, but its alpha is only 1e-6 from clear. Squared that is
        // 1e-12, under the limit, so it is left out of the count in both modes.
        pixels[kSide - 1] = {0, 0, 0, 1e-6f};
        brush = EraserBrush();
        Prepare(restore, pixels);
        // A rectangle of 64 x 64 covers the whole picture in a single step, so what stays
        // uncounted is due to the colours and not to the brush's reach.
        brush.Step({8, 8}, Rect(64, 64), false);
        // Half of the 256 texels are at their target from the start and one more is close enough:
        // 128 - 1 = 127. The share still divides by all 256.
        EXPECT_EQ(brush.count(), kSide * kSide / 2 - 1) << restore;
        EXPECT_FLOAT_EQ(brush.share(), (kSide * kSide / 2 - 1) / 256.0f);
        EXPECT_EQ(brush.colors(),
                  restore ? pixels : std::vector<engine::Color>(kSide * kSide, kClear))
            << "the near-clear texel is left as it was";
    }
}

TEST_F(BrushTest, ASpriteShowingPartOfItsTextureIsRefused) {
    auto tex = std::make_shared<engine::Texture2D>(kSide, kSide);
    // The sprite shows 8 of the texture's 16 columns, so its texels and those of the texture would
    // not match one to one.
    auto part = engine::Sprite::Create(tex, engine::Rect(0, 0, 8, kSide), {0.5f, 0.5f}, 2);
    try {
        brush.Prepare(*part, false, kClear, engine::Color::white(), "Ticket");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Ticket"), std::string::npos);
    }
}

// The picture covers 8 x 8 units around the origin, texel (i, j) under world
// (-4 + (i + 0.5) / 2, -4 + (j + 0.5) / 2); the eraser waits in its press area at (4.6, 0).
class DeleteSpriteTest : public GestureTest {
public:
    static constexpr int kDraggable = 8;

    DeleteSpriteTest() {
        engine::LayerMask::SetLayerName(kDraggable, "Draggable");
        auto* go = engine::GameObject::Create("Ticket");
        picture = go->AddComponent<engine::SpriteRenderer>();
        picture->sprite = Picture(Grey());
        area = go->AddComponent<engine::BoxCollider2D>();
        area->size = {8, 8};
        // The press point (4.6, 0) lies beyond the picture's edge at x = 4, so picking up the
        // eraser there paints nothing.
        press = Box("Press", {4.6f, 0, 0}, kDraggable);
        auto* eraser = engine::GameObject::Create("Coin");
        eraser->transform()->SetPosition({4.6f, 0, 0});
        eraserImage = eraser->AddComponent<engine::SpriteRenderer>();
        node = engine::GameObject::Create("Scratch")->AddComponent<DeleteSprite>();
        node->graphic = picture;
        node->deleteCollider2D = area;
        node->draggableArea = press;
        node->eraserGraphic = eraserImage;
        node->draggableLayer = 1 << kDraggable;
        // The whole picture must be erased before the node completes, so the short strokes of
        // these tests leave it running.
        node->expectedPercentage = 1;
        node->size = 1;
        node->audioName = "Scratch";
        node->loop = true;
        node->onStartDelete.AddListener([this] { journal.push_back("onStartDelete"); });
        node->onEndDelete.AddListener([this] { journal.push_back("onEndDelete"); });
        node->onCompleteDelete.AddListener([this] { journal.push_back("onCompleteDelete"); });
    }
    // Init is finished here and any failure thrown at once; the returned task is the run, which
    // goes on as frames are stepped.
    engine::Task<> InitAndRun() {
        node->Init(source.Token()).GetResult();
        return node->Run(source.Token());
    }
    // The half puts the finger on the texel's centre, away from the edge between two texels. At(2,
    // 8) is world (-2.75, 0.25).
    static engine::Vector2 At(float i, float j) {
        return Screen(-4 + (i + 0.5f) / 2, -4 + (j + 0.5f) / 2);
    }
    bool Erased(int i, int j) const { return node->Brush().colors()[j * kSide + i] == kClear; }

    engine::SpriteRenderer* picture = nullptr;
    engine::BoxCollider2D* area = nullptr;
    engine::BoxCollider2D* press = nullptr;
    engine::SpriteRenderer* eraserImage = nullptr;
    DeleteSprite* node = nullptr;
    Journal journal;
};

TEST_F(DeleteSpriteTest, APressPicksTheEraserAndAStrokeErasesUntilRelease) {
    node->offset = {0, 0.5f, 0};
    node->returnToStart = true;
    node->returnDuration = 2 * kFrame;
    engine::Task<> run = InitAndRun();
    // The sprite now shows the brush's texture, which is how erased texels become visible.
    EXPECT_EQ(picture->sprite->texture(), node->Brush().texture());
    const engine::Vector3 start = eraserImage->transform()->position();
    const int ownLayer = eraserImage->sortingLayerID;
    auto& f = driver().NewFinger().Down(Screen(4.6f, 0));
    Step();
    EXPECT_EQ(journal, Journal{"onStartDelete"});
    // While held, the eraser is drawn on this layer; its own layer, kept above, must return after
    // the release.
    EXPECT_EQ(eraserImage->sortingLayerName(), "Interactable");
    f.MoveTo(At(2, 8));
    Step();
    EXPECT_TRUE(node->IsDrawing());
    // The brush reaches one texel towards lower columns and rows but not towards higher ones: (1,
    // 8) and (2, 7) go, (3, 8) stays.
    EXPECT_TRUE(Erased(2, 8) && Erased(1, 8) && Erased(2, 7) && !Erased(3, 8));
    // Texel row 8 has its centre at y = 0.25, and the offset lifts the eraser to 0.75. The erased
    // texels follow the finger, not the lifted image.
    EXPECT_NEAR(eraserImage->transform()->position().y, -4 + 8.5f / 2 + 0.5f, 1e-4);
    EXPECT_EQ(sounds->played, Journal{"Scratch loop"});
    // Out of the area the eraser follows and paints nothing; back in, the brush sweeps from the
    // last texel inside.
    f.MoveTo(Screen(4.3f, -4.5f));
    Step();
    EXPECT_EQ(node->Brush().lastPos(), engine::Vector2Int(2, 8));
    f.MoveTo(At(12, 8));
    Step();
    // Column 7 lies between the two points inside the area and was never touched directly, so only
    // a sweep from (2, 8) can have erased it.
    EXPECT_TRUE(Erased(7, 8) && Erased(7, 7) && Erased(12, 8) && !Erased(7, 9));
    EXPECT_EQ(sounds->played, Journal{"Scratch loop"}) << "one sound a stroke";
    f.Up();
    // The glide back takes two frames; the others leave room for the release to be noticed and for
    // the glide to start.
    Step(4);
    EXPECT_EQ(journal, (Journal{"onStartDelete", "onEndDelete"}));
    EXPECT_FALSE(node->IsDrawing());
    EXPECT_EQ(sounds->stopped, Journal{"Scratch"});
    EXPECT_EQ(eraserImage->sortingLayerID, ownLayer) << "back on its own layer";
    EXPECT_NEAR((eraserImage->transform()->position() - start).magnitude(), 0, 1e-5)
        << "glided back";
    // The share is still below 1, so the node waits for another stroke.
    EXPECT_FALSE(run.IsCompleted());
}

// A share of 0 or less is reached at the first poll: the finished picture at once. Restore mode
// starts cleared and ends as the sprite.
class NoShareTest : public DeleteSpriteTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoShareTest, CompletesAtOnce) {
    const bool restore = GetParam();
    node->restore = restore;
    // Two values for the two modes, so that both 0 and a negative share are covered.
    node->expectedPercentage = restore ? 0 : -1;
    node->Init(source.Token()).GetResult();
    // The picture as Init leaves it, before the run has polled the share.
    EXPECT_EQ(node->Brush().colors(),
              std::vector<engine::Color>(kSide * kSide, restore ? kClear : kGrey));
    engine::Task<> run = node->Run(source.Token());
    Step();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(journal, Journal{"onCompleteDelete"});
    // No finger touched the picture: completion itself brings every texel to its target.
    EXPECT_EQ(node->Brush().colors(),
              std::vector<engine::Color>(kSide * kSide, restore ? kGrey : kClear));
    EXPECT_EQ(node->Brush().texture()->texels(), node->Brush().colors());
}

INSTANTIATE_TEST_SUITE_P(Modes, NoShareTest, ::testing::Bool());

// A glide of 0 seconds puts the eraser back one frame after the release, even with the game
// paused, and never at NaN; a negative one never starts.
class NoTimeGlideTest : public DeleteSpriteTest, public ::testing::WithParamInterface<float> {};

TEST_P(NoTimeGlideTest, ReturnsOneFrameLaterOrNotAtAll) {
    node->returnToStart = true;
    node->returnDuration = GetParam();
    engine::Task<> run = InitAndRun();
    const engine::Vector3 start = eraserImage->transform()->position();
    // The eraser is carried 3 units up, so coming back to the start and staying put give clearly
    // different heights.
    auto& f = driver().NewFinger().Down(Screen(4.6f, 0)).MoveTo(Screen(4.6f, 3));
    Step(3);
    const engine::Vector3 released = eraserImage->transform()->position();
    // The game is paused before the release, so the glide's frames pass no game time and a
    // progress of 0 / 0 has to be avoided.
    engine::Time::SetTimeScale(0);
    f.Up();
    Step();
    EXPECT_EQ(eraserImage->transform()->position(), released) << "not within the release's frame";
    Step();
    const engine::Vector3 at = eraserImage->transform()->position();
    // The time scale is shared by the whole process, so it is put back before the final checks.
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(std::isnan(at.x));
    EXPECT_NEAR(at.y, GetParam() < 0 ? released.y : start.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Durations, NoTimeGlideTest, ::testing::Values(0.0f, -1.0f));

TEST_F(DeleteSpriteTest, AnAreaWithoutHeightErasesNothingAndSaysSoOnce) {
    // Created before the run, so that it catches the warning from the first move.
    engine::LogCapture log;
    area->size = {8, 0};
    engine::Task<> run = InitAndRun();
    // Two moves cross the flat area, so a warning given at each move would be counted twice.
    driver().NewFinger().Down(Screen(4.6f, 0)).MoveTo(Screen(0, 0)).MoveTo(Screen(1, 0)).Up();
    Step(4);
    EXPECT_EQ(node->Brush().count(), 0);
    EXPECT_FALSE(std::isnan(node->Brush().share()));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no width or height"), 1);
}

TEST_F(DeleteSpriteTest, ASpriteShowingPartOfItsTextureFailsInit) {
    auto tex = std::make_shared<engine::Texture2D>(kSide, kSide);
    // The sprite is swapped before Init, because that is when the brush is prepared and refuses
    // it.
    picture->sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 2);
    EXPECT_THROW(node->Init(source.Token()).GetResult(), std::invalid_argument);
}

}  // namespace
}  // namespace test
