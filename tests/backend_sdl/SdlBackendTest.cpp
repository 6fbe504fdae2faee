// The desktop backend drawing into memory: what a player would see, pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/BackendHost.h"
#include "engine/backend/sdl/DesktopGame.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Touch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Draws small scenes and plays input through the desktop backend, then compares chosen pixels,
// upload counts and engine state with values worked out by hand. The fixture gives the host an
// offscreen backend and adds a camera; a picture there is one engine step followed by a read of
// the pixels. Input travels the other way: a test pushes SDL events into the queue, and a step or
// a direct pump carries them to the engine. The helpers build scenes from flat colours with known
// edges, so a wrong flip, order or clip changes a sampled colour. Two tests do without the
// fixture: one runs the whole desktop loop, the other checks window arithmetic.
constexpr int kWidth = 60;
constexpr int kHeight = 100;  // 10 pixels a world unit with the camera below
// The same blue as kBlue once drawn, so a test that expects the background compares with kBlue. A
// blue texel cannot be told from it, which decides where some samples are taken.
const Color kSky{0, 0, 1, 1};

// Alpha is left out: the tests compare only what is seen. The defaulted equality is what EXPECT_EQ
// uses, so colours must match exactly unless a test asks for EXPECT_NEAR.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints a failed comparison as
// three numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A screen pixel, from the bottom-left as the engine counts.
Rgb At(const Rgba8Image& img, int x, int y) {
    // Four bytes a pixel, row 0 at the bottom: on the 60-wide picture (30, 50) starts at byte (50
    // * 60 + 30) * 4 = 12120. There is no range check, so x and y must lie inside the picture.
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

void MakeCamera() {
    GameObject* go = GameObject::Create("camera");
    go->tag = Camera::kMainCameraTag;
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // Half the height of the view: 5 makes 10 world units over 100 pixels, hence 10 pixels a unit
    // and a view 6 units wide. Every sampled sprite position below depends on it.
    cam->orthographicSize = 5;
    cam->backgroundColor = kSky;
}

// A texture of the colours, rows from the bottom.
std::shared_ptr<Texture2D> MakeTexture(int w, int h, std::vector<Color> colors) {
    auto tex = std::make_shared<Texture2D>(w, h);
    // A texel is stretched over many pixels here; blending between neighbours would spoil the
    // exact colour comparisons near the edges.
    tex->filterMode = FilterMode::Point;
    tex->SetPixels(colors);
    // The backend goes by applied contents, so without this call the colours set above would not
    // be what it draws.
    tex->Apply();
    return tex;
}

// One world unit a texel.
SpriteRenderer* MakeSprite(std::shared_ptr<Texture2D> tex, Vector3 at, float scale, int order = 0) {
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    // The 1 is pixels a unit and the pivot is the middle, so `at` is the sprite's centre. A 1 x 1
    // texture at scale 2 is 2 units wide, or 20 pixels; a 2 x 2 texture at scale 1 covers the same
    // area.
    r->sprite = Sprite::Create(
        tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0.5f, 0.5f}, 1);
    r->sortingOrder = order;
    return r;
}

Canvas* MakeCanvas(int order) {
    auto* c = GameObject::Create("canvas")->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
}

// An element by its centre and size in screen pixels (the overlay's units).
RectTransform* MakeRect(Transform* parent, Vector2 centre, Vector2 size) {
    auto* rt = RectTransform::Of(*GameObject::Create("element", parent));
    rt->SetSizeDelta(size);
    // The anchored position counts from the parent's middle, so the screen's middle (30, 50) is
    // taken off: centre (15, 80) becomes (-15, 30). This is right only for a parent centred on the
    // screen; a child of an element placed elsewhere has to set its position again.
    rt->SetAnchoredPosition(centre - Vector2(kWidth / 2.0f, kHeight / 2.0f));
    return rt;
}

Image* MakeImage(Transform* parent, Vector2 centre, Vector2 size, Color color) {
    auto* image = MakeRect(parent, centre, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

// Keeps the notices in order of arrival, so a repeated pause or resume shows up as an extra entry
// rather than being lost in a flag.
class PauseWatcher : public Behaviour {
public:
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

// An engine drawing offscreen at the test size.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = SdlBackend::OpenOffscreen(kWidth, kHeight, DesktopOptions{}.fontPath);
        // The plain pointer is taken before the move, because the host owns the backend from the
        // next line on and `b` is then empty.
        backend = b.get();
        BackendHost::Current().Use(std::move(b));
        Screen::SetResolution(kWidth, kHeight);
        MakeCamera();
    }
    // The host drops the backend while the engine member still exists. `backend` is not cleared,
    // so nothing may use it after this.
    void TearDown() override { BackendHost::Current().Use(nullptr); }
    Rgba8Image Frame() {
        // The step has to come first: changes a test makes to the scene reach the pixels only when
        // a frame is drawn. It also advances the game by a sixtieth of a second.
        engine.Step(1.0f / 60);
        return backend->ReadPixels();
    }

    Engine engine;
    SdlBackend* backend = nullptr;
};

}  // namespace

TEST(DesktopScreenshotTest, RedSpriteInTheMiddleOfTheBackground) {
    Engine engine;
    MakeCamera();
    MakeSprite(MakeTexture(1, 1, {Color::red()}), {0, 0, 0}, 2);  // 20 x 20 pixels
    // The process id keeps test processes running side by side from writing to the same picture.
    // Removing the file before the run makes sure the picture decoded later was written by this
    // run.
    auto file = std::filesystem::temp_directory_path() /
                ("knotwise-desktop-shot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(file);
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.screenshotPath = file.string();
    options.screenshotFrames = 3;
    ASSERT_EQ(RunDesktop(engine, options), 0);

    Rgba8Image shot = ImageCodec::DecodeFile(file.string());
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // The sprite covers x 20 to 40 and y 40 to 60. The red samples are its middle and points just
    // inside two opposite corners; the blue ones lie two pixels outside its left and top edges, so
    // a wrong size or offset is caught.
    EXPECT_EQ(At(shot, 30, 50), kRed);
    EXPECT_EQ(At(shot, 21, 41), kRed);
    EXPECT_EQ(At(shot, 38, 58), kRed);
    EXPECT_EQ(At(shot, 18, 50), kBlue);
    EXPECT_EQ(At(shot, 30, 62), kBlue);
    EXPECT_EQ(At(shot, 0, 0), kBlue);
    EXPECT_EQ(BackendHost::Current().backend(), nullptr) << "the run lets go of its backend";
    std::filesystem::remove(file);
}

TEST(DesktopWindowTest, TheWindowKeepsItsShapeAndFitsTheDisplay) {
    struct Case {
        WindowSize usable, fitted;
    };
    // The expected sizes keep the 9:16 shape within nine tenths of the usable area, rounded down,
    // and never exceed the wanted size. For 1920 x 1040 the height may be 936 and the width 936 *
    // 540 / 960 = 526.5, so 526. For 500 x 2000 the width may be 450, which gives a height of 800.
    for (const Case& c : {
             Case{{2560, 1400}, {540, 960}},  // room to spare: as wanted
             Case{{1920, 1080}, {540, 960}},  // 972 pixels may be used
             Case{{1920, 1040}, {526, 936}},  // a panel takes the rest
             Case{{1366, 728}, {368, 655}},
             Case{{500, 2000}, {450, 800}},  // a narrow portrait display: the width rules
             Case{{0, 0}, {540, 960}},       // not known
         }) {
        WindowSize got = FitWindow({540, 960}, c.usable);
        EXPECT_EQ(got, c.fitted) << c.usable.width << "x" << c.usable.height << " gave "
                                 << got.width << "x" << got.height;
    }
}

TEST_F(SdlBackendTest, SpritesAndImagesShowTheirTextureUpRightTurnedAndMirrored) {
    // Bottom row red, green; top row blue, white.
    auto tex = MakeTexture(2, 2, {Color::red(), Color::green(), Color::blue(), Color::white()});
    SpriteRenderer* r = MakeSprite(tex, {0, 0, 0}, 1);  // 20 x 20 pixels, texels of 10
    struct Case {
        bool flipX, flipY;
        float turn;  // degrees, counter-clockwise
        Rgb lowerLeft, lowerRight, upperLeft, upperRight;
    };
    // The flip comes before the turn. In the last case flipX makes the bottom row green, red and
    // the top row white, blue; a quarter turn counter-clockwise then moves the upper left colour,
    // white, to the lower left. Turning first and flipping after would put red there.
    for (const Case& c : {Case{false, false, 0, kRed, kGreen, kBlue, kWhite},
                          Case{true, false, 0, kGreen, kRed, kWhite, kBlue},
                          Case{false, true, 0, kBlue, kWhite, kRed, kGreen},
                          Case{true, true, 0, kWhite, kBlue, kGreen, kRed},
                          Case{false, false, 90, kBlue, kRed, kWhite, kGreen},
                          Case{true, false, 90, kWhite, kGreen, kBlue, kRed}}) {
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->transform()->SetEulerAngles({0, 0, c.turn});
        Rgba8Image f = Frame();
        SCOPED_TRACE(testing::Message()
                     << "flipX " << c.flipX << " flipY " << c.flipY << " turn " << c.turn);
        // The sprite spans x 20 to 40 and y 40 to 60, so these four points are the centres of its
        // 10-pixel texels, clear of any rounding at the edges.
        EXPECT_EQ(At(f, 25, 45), c.lowerLeft);
        EXPECT_EQ(At(f, 35, 45), c.lowerRight);
        EXPECT_EQ(At(f, 25, 55), c.upperLeft);
        EXPECT_EQ(At(f, 35, 55), c.upperRight);
    }

    // An image shows its sprite the same way up; a vertical fill from the bottom keeps the
    // bottom row.
    Image* image = MakeImage(MakeCanvas(0)->transform(), {15, 80}, {20, 20}, Color::white());
    // The flips and the turn left over from the last case belong to the renderer and its
    // transform. The sprite itself carries neither, so the image shows the texture as it was made.
    image->sprite = r->sprite;
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Vertical;
    image->SetFillAmount(0.5f);
    Rgba8Image f = Frame();
    EXPECT_EQ(At(f, 10, 75), kRed);
    EXPECT_EQ(At(f, 20, 75), kGreen);
    // The image covers x 5 to 25 and y 70 to 90, and the fill stops at y 80. This point is in the
    // white texel, so drawing too much would show; at x 10 the hidden texel is blue like the
    // background and would prove nothing.
    EXPECT_EQ(At(f, 20, 85), kBlue) << "above the fill: the background";
}

TEST_F(SdlBackendTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    // 6 x 6 texels: the 2-texel corners red, the edges between them green, the middle blue.
    std::vector<Color> texels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Columns and rows 0, 1, 4 and 5 are the border. Texel (0, 0) is on the side both ways
            // and red, (0, 3) only in x and green, (3, 3) in neither and blue.
            bool sideX = x < 2 || x >= 4, sideY = y < 2 || y >= 4;
            texels.push_back(sideX && sideY   ? Color::red()
                             : sideX || sideY ? Color::green()
                                              : Color::blue());
        }
    auto tex = MakeTexture(6, 6, texels);
    Image* image = MakeImage(MakeCanvas(0)->transform(), {30, 50}, {40, 60}, Color::white());
    image->type = Image::Type::Sliced;
    // The last argument is the border, 2 texels on each side. It is what the sliced type works
    // from: the corners keep their size and only the parts between them stretch.
    image->sprite = Sprite::Create(tex, Rect(0, 0, 6, 6), {0.5f, 0.5f}, 100, {2, 2, 2, 2});
    // The image covers x 10..50, y 20..80; a border texel is a pixel.
    Rgba8Image f = Frame();
    EXPECT_EQ(At(f, 11, 21), kRed);
    EXPECT_EQ(At(f, 48, 79), kRed);
    EXPECT_EQ(At(f, 30, 21), kGreen);
    EXPECT_EQ(At(f, 11, 50), kGreen);
    EXPECT_EQ(At(f, 49, 60), kGreen);
    EXPECT_EQ(At(f, 14, 24), kBlue) << "just inside the corner: the middle, not a stretched corner";
    EXPECT_EQ(At(f, 30, 50), kBlue);
    EXPECT_EQ(At(f, 9, 50), kBlue) << "outside: the background";

    // Without a border the sprite is drawn whole, stretched.
    image->sprite = Sprite::Create(tex, Rect(0, 0, 6, 6), {0.5f, 0.5f});
    // The 6 texels now stretch over 40 x 60 pixels, about 6.7 by 10 each. Pixel (14, 24) is 4
    // pixels in from both sides, still in the first texel, so the same point that was blue when
    // sliced turns red.
    EXPECT_EQ(At(Frame(), 14, 24), kRed);
}

TEST_F(SdlBackendTest, DrawOrderTintAndARendererWithoutASprite) {
    auto white = MakeTexture(1, 1, {Color::white()});
    SpriteRenderer* front = MakeSprite(white, {0, 0, 0}, 2, 1);
    // The tint multiplies the texture: white times green is green. A red or blue texture would
    // turn black under it.
    front->color = Color::green();
    MakeSprite(MakeTexture(1, 1, {Color::red()}), {1, 0, 0}, 2, 0);  // behind, sticking out right
    GameObject::Create("empty")->AddComponent<SpriteRenderer>();     // draws nothing
    Rgba8Image f = Frame();
    // The green sprite spans x 20 to 40 and the red one 30 to 50. At x 30 both are present and the
    // higher sorting order wins; x 45 is covered by red alone. After the order changes, x 35 in
    // the overlap must be red while x 22 stays green.
    EXPECT_EQ(At(f, 30, 50), kGreen);
    EXPECT_EQ(At(f, 45, 50), kRed);
    front->sortingOrder = -1;
    f = Frame();
    EXPECT_EQ(At(f, 35, 50), kRed);
    EXPECT_EQ(At(f, 22, 50), kGreen);
}

TEST_F(SdlBackendTest, ATextureIsUploadedAgainOnlyWhenApplied) {
    auto tex = MakeTexture(1, 1, {Color::red()});
    MakeSprite(tex, {0, 0, 0}, 2);
    EXPECT_EQ(At(Frame(), 30, 50), kRed);
    // Counted after the first frame, so the upload that frame needed is already in the number and
    // only later ones are measured.
    int uploads = backend->textureUploads();
    tex->SetPixel(0, 0, Color::green());
    EXPECT_EQ(At(Frame(), 30, 50), kRed) << "changed but not applied";
    EXPECT_EQ(backend->textureUploads(), uploads);
    tex->Apply();
    EXPECT_EQ(At(Frame(), 30, 50), kGreen);
    EXPECT_EQ(backend->textureUploads(), uploads + 1);
}

// After the first upload only the written rectangle goes up, in the right place; a texture
// applied twice between frames goes up whole.
TEST_F(SdlBackendTest, AnUploadAfterTheLastOneSeenUpdatesOnlyTheWrittenRectangle) {
    auto tex = MakeTexture(2, 2, {Color::red(), Color::red(), Color::red(), Color::red()});
    MakeSprite(tex, {0, 0, 0}, 1);
    Frame();
    int partial = backend->partialTextureUploads();
    std::vector<Color> whole = tex->GetPixels();
    whole[3] = Color::white();  // upper right
    // The rectangle is x, y, width, height, and it picks its texels out of colours laid out for
    // the whole texture. The upper right texel is index 1 * 2 + 1 = 3, which is why the white
    // stands there and not at the front of the list.
    tex->SetPixels({1, 1, 1, 1}, whole);
    tex->Apply();
    Rgba8Image f = Frame();
    EXPECT_EQ(backend->partialTextureUploads(), partial + 1);
    EXPECT_EQ(At(f, 35, 55), kWhite);
    EXPECT_EQ(At(f, 25, 55), kRed);
    EXPECT_EQ(At(f, 35, 45), kRed);

    whole[0] = Color::green();  // lower left
    tex->SetPixels({0, 0, 1, 1}, whole);
    // The frame in between is missing on purpose: the backend sees only the second Apply, so it
    // cannot rely on one written rectangle to cover everything that changed. The white corner must
    // survive the whole upload too.
    tex->Apply();
    tex->Apply();
    f = Frame();
    EXPECT_EQ(backend->partialTextureUploads(), partial + 1) << "a missed upload: all of it";
    EXPECT_EQ(At(f, 25, 45), kGreen);
    EXPECT_EQ(At(f, 35, 55), kWhite);
}

TEST_F(SdlBackendTest, InterfaceOverTheWorldInCanvasOrderWithFillsFadesAndMasks) {
    // One texel at scale 10 is 100 x 100 pixels, more than the screen. Its red stands in for the
    // blue sky, so a missing image cannot pass for a blue one.
    MakeSprite(MakeTexture(1, 1, {Color::red()}), {0, 0, 0}, 10);  // fills the screen
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(1);
    // The higher canvas is on top, though made first here.
    MakeImage(high->transform(), {15, 85}, {10, 10}, Color::green());
    MakeImage(low->transform(), {15, 85}, {20, 20}, Color::blue());
    // Half a horizontal fill from the left.
    Image* bar = MakeImage(low->transform(), {30, 50}, {40, 10}, Color::white());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    // A group fades what is below it.
    Image* faded = MakeImage(low->transform(), {45, 15}, {10, 10}, Color::white());
    CanvasGroup* group = faded->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // A mask clips its child to its own rectangle and, told to, hides its own image.
    Image* window = MakeImage(low->transform(), {15, 15}, {10, 10}, Color::white());
    window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // The helper counts from the middle of the screen, but the parent here is the mask's window.
    // Position zero puts the child in the middle of that window, covering x and y 0 to 30 while
    // the mask lets through only 10 to 20.
    MakeImage(window->transform(), {15, 15}, {30, 30}, Color::green())
        ->rectTransform()
        ->SetAnchoredPosition({0, 0});

    Rgba8Image f = Frame();
    EXPECT_EQ(At(f, 15, 85), kGreen);
    EXPECT_EQ(At(f, 22, 85), kBlue);
    EXPECT_EQ(At(f, 12, 50), kWhite);
    EXPECT_EQ(At(f, 28, 50), kWhite);
    EXPECT_EQ(At(f, 32, 50), kRed) << "past the fill";
    EXPECT_EQ(At(f, 45, 15), kRed) << "faded out";
    EXPECT_EQ(At(f, 15, 15), kGreen) << "inside the mask";
    EXPECT_EQ(At(f, 22, 15), kRed) << "clipped by the mask";
    EXPECT_EQ(At(f, 15, 22), kRed) << "clipped by the mask";

    group->alpha = 0.5f;
    Rgb half = At(Frame(), 45, 15);
    // White at half alpha over red: red stays 255, green and blue become 0.5 * 255, about 128. The
    // margins allow for rounding in the blend.
    EXPECT_NEAR(half.r, 255, 3);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
    high->SetEnabled(false);
    EXPECT_EQ(At(Frame(), 15, 85), kBlue);
}

TEST_F(SdlBackendTest, TextsDrawTheirWordsWithoutTheRichTextTags) {
    Canvas* canvas = MakeCanvas(0);
    MakeImage(canvas->transform(), {30, 50}, {60, 100}, Color::white());
    Text* text =
        MakeRect(canvas->transform(), {30, 50}, {60, 40})->gameObject()->AddComponent<Text>();
    text->color = Color::black();
    text->fontSize = 20;
    text->alignment = TextAnchor::MiddleCenter;
    // Counts pixels darker than half in the red channel. Over the white image that finds black
    // letters, while the faint pixels at their smoothed edges do not count.
    auto inkOf = [](const Rgba8Image& f) {
        int ink = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (At(f, x, y).r < 128) ++ink;
        return ink;
    };
    text->text = "Hi";
    Rgba8Image plain = Frame();
    EXPECT_GT(inkOf(plain), 20);
    // The text's rectangle spans y 30 to 70. Equal counts for those rows and for the whole picture
    // mean that no ink falls outside them.
    EXPECT_EQ(inkOf(plain), [&] {
        int ink = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 0; x < kWidth; ++x) ink += At(plain, x, y).r < 128;
        return ink;
    }()) << "the words stay in the middle of their rectangle";
    text->text = "<color=#FF0000><b>Hi</b></color>";
    // All bytes are compared, so the tags may leave no trace at all: the words keep the text's own
    // black and weight, not red or bold.
    EXPECT_EQ(Frame().rgba, plain.rgba);
    text->richText = false;
    EXPECT_GT(inkOf(Frame()), inkOf(plain) * 2) << "the tags shown as written";
    text->text = "";
    EXPECT_EQ(inkOf(Frame()), 0);
}

TEST_F(SdlBackendTest, MinimisingPausesAndRestoringResumesOnce) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<PauseWatcher>();
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // SDL copies the event into its queue, so the local one may go out of scope at once.
        SDL_PushEvent(&e);
    };
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    // Both minimise events are handled in this one pump and must give a single pause. Restored and
    // shown below likewise give one resume, since only a change of state is passed on.
    backend->PumpEvents(engine);
    EXPECT_TRUE(backend->minimised());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    backend->PumpEvents(engine);
    EXPECT_FALSE(backend->minimised());
    EXPECT_EQ(watcher->notices, (std::vector<bool>{true, false}));
}

TEST_F(SdlBackendTest, TheMouseIsAFingerWithYUpAndClosingTheWindowQuits) {
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must be written to the member that belongs to the
        // event's type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    push(SDL_MOUSEMOTION, 1, 1);  // no button held: no finger
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Touch::Current().fingers().empty());
    push(SDL_MOUSEBUTTONDOWN, 10, 20);
    engine.Step(1.0f / 60);
    ASSERT_EQ(Touch::Current().fingers().size(), 1u);
    // SDL counts y down from the top and the engine up from the bottom, and a position means the
    // middle of its pixel: (10, 20) becomes x 10 + 0.5 and y 100 - 20 - 0.5 = 79.5.
    EXPECT_EQ(Touch::Current().fingers()[0]->screenPosition(), Vector2(10.5f, 79.5f));
    push(SDL_MOUSEMOTION, 40, 90);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Touch::Current().fingers()[0]->screenPosition(), Vector2(40.5f, 9.5f));
    push(SDL_MOUSEBUTTONUP, 40, 90);
    // Two steps: the first takes in the release, and the finger has to be gone from the list only
    // after the second.
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Touch::Current().fingers().empty());

    // A finger held while the window loses the focus lifts.
    push(SDL_MOUSEBUTTONDOWN, 5, 5);
    engine.Step(1.0f / 60);
    ASSERT_EQ(Touch::Current().fingers().size(), 1u);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button release is sent: losing the focus must end the finger by itself, or it would stay
    // down for good when the release goes to another window.
    SDL_PushEvent(&focus);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Touch::Current().fingers().empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(BackendHost::Current().quitRequested());
    EXPECT_TRUE(Application::quitRequested());
}

// The wheel scrolls the scroll view under the pointer, and nothing elsewhere.
TEST_F(SdlBackendTest, TheMouseWheelScrollsTheScrollViewUnderThePointer) {
    Canvas* canvas = MakeCanvas(0);
    Image* view = MakeImage(canvas->transform(), {30, 50}, {40, 60}, Color{1, 1, 1, 1});
    view->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->scrollSensitivity = 10;
    // The view is centred on the screen, so the helper's coordinates hold for its child too. The
    // content is 200 high in a view of 60, which leaves 140 units to scroll.
    RectTransform* content = MakeRect(view->transform(), {30, 50}, {40, 200});
    scroll->content = content;
    engine.Step(1.0f / 60);
    scroll->SetVerticalNormalizedPosition(1);  // the top in view
    auto wheel = [](int x, int y, float steps) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        e.wheel.y = static_cast<Sint32>(steps);
        e.wheel.preciseY = steps;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    wheel(30, 50, -3);  // towards the player: further down the content
    engine.Step(1.0f / 60);
    float down = scroll->verticalNormalizedPosition();
    EXPECT_NEAR(down, 1 - 30.0f / 140, 1e-3f) << "3 steps of 10 units of the 140 hidden";
    // SDL counts from the top left, so this is the upper left corner of the screen, outside the
    // view's x 10 to 50 and y 20 to 80.
    wheel(2, 2, -3);  // outside the view
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), down);
    // Five steps ask for 50 units upwards where only 30 are left, so the position has to stop at
    // 1.
    wheel(30, 50, 5);
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "no further than the top";
}

// Keys reach the input field a click focused, and only while it is focused.
TEST_F(SdlBackendTest, TypedKeysGoToTheClickedInputFieldUntilEnter) {
    Canvas* canvas = MakeCanvas(0);
    Image* box = MakeImage(canvas->transform(), {30, 50}, {40, 60}, Color{1, 1, 1, 1});
    box->raycastTarget = true;
    auto* field = box->gameObject()->AddComponent<InputField>();
    std::vector<std::string> ended;
    // The listener holds a reference to `ended`, and a vector rather than a flag shows whether the
    // edit ended more than once.
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto text = [&](const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", typed);
        push(e);
    };
    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        push(e);
    };
    auto click = [&] {
        // Press and release go in separate steps, so each is seen in a frame of its own. The step
        // after the loop lets the click settle before the focus is checked.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 30;
            e.button.y = 50;
            push(e);
            engine.Step(1.0f / 60);
        }
        engine.Step(1.0f / 60);
    };
    text("9");
    engine.Step(1.0f / 60);
    EXPECT_EQ(field->text, "") << "not focused yet";
    click();
    ASSERT_TRUE(field->isFocused());
    // Six events wait in the queue for one step, so their order must be kept: 1, 12, back to 1,
    // the accented letter added and removed, then 15. A backspace that took a single byte would
    // leave half a character behind.
    text("1");
    text("2");
    key(SDLK_BACKSPACE);
    text("\xC3\xA9");  // one character of two bytes
    key(SDLK_BACKSPACE);
    text("5");
    engine.Step(1.0f / 60);
    EXPECT_EQ(field->text, "15");
    key(SDLK_RETURN);
    // Queued behind Enter in the same step: the focus has to end at Enter itself, not at the end
    // of the frame, or the 7 would still be added.
    text("7");
    engine.Step(1.0f / 60);
    EXPECT_EQ(ended, std::vector<std::string>{"15"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "15") << "after Enter the keys go nowhere";
}
