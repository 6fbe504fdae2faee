#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScrollListFixture.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "game/interaction/DeleteSpriteScrollRect.h"

namespace test {
namespace {

using Flow::Interaction::DeleteSpriteScrollRect;
using Journal = std::vector<std::string>;

// The eraser is thing 1 of the list, at (0, -3); the smudge, 32 x 32 pixels of grey, covers
// 3.2 x 3.2 units from (-1.6, 0), so pixel (i, j) lies under world (-1.6 + i / 10, j / 10).
class EraserTest : public ScrollListTest {
public:
    static constexpr int kSide = 32;
    const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

    EraserTest() {
        auto* go = engine::GameObject::Create("Smudge");
        go->transform()->SetPosition({0, 1.6f, 0});
        smudge = go->AddComponent<engine::SpriteRenderer>();
        area = go->AddComponent<engine::BoxCollider2D>();
        area->size = {3.2f, 3.2f};
        eraser = engine::GameObject::Create("Eraser")->AddComponent<DeleteSpriteScrollRect>();
        eraser->graphic = smudge;
        eraser->deleteCollider2D = area;
        eraser->scrollRect = scroll;
        eraser->draggableArea = ColliderOf(1);
        eraser->eraserGraphic = things[1];
        eraser->expectedPercentage = 1;
        eraser->size = 2;
        eraser->draggableLayer = 1 << kDraggable;
        eraser->releasedMinDistance = 0.5f;
        eraser->releasedDirection = DeleteSpriteScrollRect::Direction::Up;
        eraser->audioName = "Rub";
        eraser->loop = true;
        eraser->onStartDelete.AddListener([this] { journal.push_back("onStartDelete"); });
        eraser->onEndDelete.AddListener([this] { journal.push_back("onEndDelete"); });
        eraser->onCompleteDelete.AddListener([this] { journal.push_back("onCompleteDelete"); });
    }

    void Paint(std::vector<engine::Color> pixels) {
        auto tex = std::make_shared<engine::Texture2D>(kSide, kSide);
        tex->SetPixels(pixels);
        tex->Apply();
        smudge->sprite =
            engine::Sprite::Create(tex, engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 10);
    }
    engine::Task<> InitAndRun() {
        if (!smudge->sprite) Paint(std::vector<engine::Color>(kSide * kSide, kGrey));
        eraser->Init(source.Token()).GetResult();
        return eraser->Run(source.Token());
    }
    // Under the middle of pixel (i, j).
    static engine::Vector2 Pixel(float i, float j) {
        return {-1.6f + (i + 0.5f) / 10, (j + 0.5f) / 10};
    }
    // Takes the eraser out of its list (up, below the smudge) and holds it there.
    engine::FingerDriver::Script& TakeOut() {
        return driver().NewFinger().Down(Screen(0, -3)).MoveTo(Screen(0, -2.2f));
    }
    engine::FingerDriver::Script& To(engine::FingerDriver::Script& f, engine::Vector2 p) {
        return f.MoveTo(Screen(p.x, p.y));
    }
    const engine::Color& At(int i, int j) const { return eraser->Pixels()[j * kSide + i]; }
    bool Erased(int i, int j) const { return At(i, j) == DeleteSpriteScrollRect::deleteColor; }
    // The texture holds what the node holds.
    bool TextureInStep() const { return eraser->OverrideTexture()->texels() == eraser->Pixels(); }

    engine::SpriteRenderer* smudge = nullptr;
    engine::BoxCollider2D* area = nullptr;
    DeleteSpriteScrollRect* eraser = nullptr;
    Journal journal;
};

TEST_F(EraserTest, AStrokeErasesTheBrushAndSweepsBetweenSteps) {
    engine::Task<> run = InitAndRun();
    ASSERT_NE(smudge->sprite->texture(), nullptr);
    EXPECT_EQ(smudge->sprite->texture(), eraser->OverrideTexture()) << "the picture shows the copy";
    auto& f = TakeOut();
    Step(2);
    EXPECT_TRUE(eraser->IsReleased());
    EXPECT_FALSE(things[1]->maskable);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(eraser->NumberPixelDeleted(), 0) << "below the smudge";
    const int uploads = eraser->OverrideTexture()->uploadCount();

    // A fresh stroke at (10, 10), radius 2: the box is columns and rows 8 to 11.
    To(f, Pixel(10, 10));
    Step();
    EXPECT_EQ(eraser->NumberPixelDeleted(), 11);
    EXPECT_TRUE(Erased(8, 10));
    EXPECT_TRUE(Erased(11, 11));
    EXPECT_FALSE(Erased(12, 10)) << "within the radius, outside the box";
    EXPECT_FALSE(Erased(10, 12));
    EXPECT_FALSE(Erased(9, 8));
    EXPECT_TRUE(eraser->IsDrawing());
    EXPECT_EQ(sounds->played, Journal{"Rub loop"});
    EXPECT_TRUE(TextureInStep());
    EXPECT_EQ(eraser->OverrideTexture()->uploadCount(), uploads + 1);
    EXPECT_EQ(eraser->OverrideTexture()->uploadRect(), (engine::TexelRect{8, 8, 4, 4}));

    // The next step sweeps the segment to (20, 10).
    To(f, Pixel(20, 10));
    Step();
    EXPECT_TRUE(Erased(15, 11));
    EXPECT_TRUE(Erased(21, 10));
    EXPECT_FALSE(Erased(15, 12));
    EXPECT_EQ(eraser->LastPos(), engine::Vector2Int(20, 10));
    EXPECT_TRUE(TextureInStep());
    const float count = eraser->NumberPixelDeleted();

    // The same pixel again changes nothing, and divides by nothing.
    To(f, Pixel(20.2f, 10.1f));
    Step();
    EXPECT_EQ(eraser->NumberPixelDeleted(), count);
    EXPECT_EQ(sounds->played, Journal{"Rub loop"}) << "one sound for the stroke";
    EXPECT_FLOAT_EQ(count / (kSide * kSide), eraser->DeletedPercentage());

    // At the top right corner the box is cut at the picture's edge.
    To(f, Pixel(31, 31));
    Step();
    EXPECT_TRUE(Erased(31, 31));
    EXPECT_TRUE(TextureInStep());
    f.Up();
    driver().Run(kFrame);
    EXPECT_EQ(journal, (Journal{"onStartDelete", "onEndDelete"}));
    EXPECT_FALSE(eraser->IsDrawing());
    EXPECT_EQ(sounds->stopped, Journal{"Rub"});
}

// The share counts every pixel of the picture and never one already at its target: the left
// half starts clear. In erase and in restore mode.
class EraserShareTest : public EraserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EraserShareTest, TheShareNeverCountsPixelsAlreadyThere) {
    const bool restore = GetParam();
    std::vector<engine::Color> pixels(kSide * kSide, kGrey);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide / 2; ++i) pixels[j * kSide + i] = engine::Color::clear();
    Paint(pixels);
    eraser->restore = restore;
    eraser->returnToStart = true;  // back into the list at each release
    eraser->returnDuration = kFrame;
    engine::Task<> run = InitAndRun();
    To(To(TakeOut(), Pixel(5, 10)), Pixel(5, 10.5f)).Up();
    driver().Run(kFrame);
    Step(3);
    EXPECT_EQ(eraser->NumberPixelDeleted(), 0) << "already at its target";
    To(To(TakeOut(), Pixel(20, 20)), Pixel(20, 20.4f)).Up();
    driver().Run(kFrame);
    EXPECT_EQ(eraser->NumberPixelDeleted(), 11);
    EXPECT_FLOAT_EQ(11.0f / (kSide * kSide), eraser->DeletedPercentage());
    EXPECT_EQ(At(20, 20), restore ? kGrey : DeleteSpriteScrollRect::deleteColor);
    EXPECT_EQ(At(20, 10), restore ? DeleteSpriteScrollRect::deleteColor : kGrey);
}

INSTANTIATE_TEST_SUITE_P(Modes, EraserShareTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Restore" : "Erase");
                         });

TEST_F(EraserTest, TheShareReachedFillsEverythingAndTheEraserStillGoesBack) {
    eraser->expectedPercentage = 0.01f;  // 11 of 1024 pixels
    eraser->returnToStart = true;
    eraser->returnDuration = 2 * kFrame;
    engine::Task<> run = InitAndRun();
    const engine::Vector2 slot = RectOf(1)->anchoredPosition();
    auto& f = TakeOut();
    To(f, Pixel(10, 10)).Hold(2).Up();
    Step(4);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(journal, (Journal{"onStartDelete", "onCompleteDelete"}));
    EXPECT_EQ(sounds->stopped, Journal{"Rub"});
    for (const engine::Color& c : eraser->Pixels())
        ASSERT_EQ(c, DeleteSpriteScrollRect::deleteColor);
    EXPECT_TRUE(TextureInStep());
    driver().Run(kFrame);
    Step(3);
    EXPECT_EQ(journal.back(), "onEndDelete") << "the handlers outlive the run";
    EXPECT_EQ(RectOf(1)->anchoredPosition(), slot);
    EXPECT_TRUE(things[1]->maskable);
    EXPECT_TRUE(ColliderOf(1)->enabled());
}

TEST_F(EraserTest, AnyFingersReleaseEndsTheStroke) {
    engine::Task<> run = InitAndRun();
    auto& f = TakeOut();
    To(f, Pixel(10, 10)).Hold(6).MoveTo(Screen(Pixel(20, 10).x, Pixel(20, 10).y)).Up();
    Step(3);
    ASSERT_TRUE(eraser->IsDrawing());
    driver().Tap(Screen(4, 4));
    Step(2);
    EXPECT_EQ(journal, (Journal{"onStartDelete", "onEndDelete"}));
    EXPECT_FALSE(eraser->IsDrawing());
    const float count = eraser->NumberPixelDeleted();
    driver().Run(kFrame);
    EXPECT_EQ(eraser->NumberPixelDeleted(), count) << "the eraser no longer follows";
}

// An update whose point query finds nothing under the finger is no erase step, so it starts no
// stroke: the next step that runs brushes one point, not a sweep from an old place.
TEST_F(EraserTest, AnUpdateOverNothingStartsNoStroke) {
    eraser->offset = {3, 0, 0};           // the eraser drawn away from the finger
    eraser->deleteOffset = {0, 2.5f, 0};  // the brush over the smudge, the finger over nothing
    engine::Task<> run = InitAndRun();
    auto& f = TakeOut();
    engine::Vector2 p = Pixel(10, 10);
    To(f, {p.x, p.y - 2.5f});
    Step(3);
    EXPECT_FALSE(eraser->IsDrawing());
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(eraser->NumberPixelDeleted(), 0);

    eraser->offset = {};
    eraser->deleteOffset = {};
    To(f, Pixel(20, 10)).Up();
    Step();
    EXPECT_EQ(eraser->NumberPixelDeleted(), 11) << "one brush at (20, 10)";
    EXPECT_FALSE(Erased(5, 2)) << "no sweep from (0, 0)";
    EXPECT_EQ(sounds->played, Journal{"Rub loop"});
    driver().Run(kFrame);
}

TEST_F(EraserTest, AnAreaWithoutWidthErasesNothingAndSaysSoOnce) {
    engine::LogCapture log;
    area->size = {0, 3.2f};
    engine::Task<> run = InitAndRun();
    auto& f = TakeOut();
    To(To(To(f, {0, 1}), {0, 1.5f}), {0, 2}).Up();
    driver().Run(kFrame);
    EXPECT_EQ(eraser->NumberPixelDeleted(), 0);
    EXPECT_FALSE(std::isnan(eraser->DeletedPercentage()));
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no width or height"), 1);
}

TEST_F(EraserTest, ANewReturnReplacesTheOneRunning) {
    eraser->returnToStart = true;
    eraser->returnDuration = 10 * kFrame;
    engine::Task<> run = InitAndRun();
    const engine::Vector2 slot = RectOf(1)->anchoredPosition();
    To(TakeOut(), {0, -1}).Up();
    driver().Run(kFrame);
    Step(4);
    driver().Tap(Screen(4, 4));  // another release: the eraser goes back from where it is
    Step(2);
    EXPECT_FALSE(ColliderOf(1)->enabled());
    Step(6);  // the first return would have ended by now
    EXPECT_FALSE(ColliderOf(1)->enabled()) << "not switched on mid-glide";
    EXPECT_FALSE(things[1]->maskable);
    Step(6);
    EXPECT_TRUE(ColliderOf(1)->enabled());
    EXPECT_TRUE(things[1]->maskable);
    EXPECT_EQ(RectOf(1)->anchoredPosition(), slot);
}

TEST_F(EraserTest, AReturnOfZeroOrLessRestoresAtOnce) {
    eraser->returnToStart = true;
    eraser->returnDuration = -1;
    engine::Task<> run = InitAndRun();
    To(TakeOut(), {0, -1}).Up();
    driver().Run(kFrame);
    EXPECT_TRUE(ColliderOf(1)->enabled());
    EXPECT_TRUE(things[1]->maskable);
    EXPECT_NEAR(-1, WorldOf(1).y, 1e-3) << "no movement back";
}

}  // namespace
}  // namespace test
