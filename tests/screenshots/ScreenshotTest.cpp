// Runs the program's screenshot mode as CI would and looks at what it drew: the boot screen, the
// home page, a level and the win page. Elements are found through the layout the program writes
// with the picture, and small regions are compared with the skin's palette within a tolerance,
// so moving an element or repainting a picture a little does not fail them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/data/PreferenceStore.h"
#include "engine/graphics/ImageCodec.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"

namespace {

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

// What `top` at `alpha` over `under` gives.
Colour Over(Colour top, float alpha, Colour under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}

float Luminance(Colour c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Colour a, Colour b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::ostream& operator<<(std::ostream& out, Colour c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return out << text;
}

// The skin's palette (docs/art.md).
const Colour kCream = Hex(0xFFF7EA), kNight = Hex(0x434B70), kNightDeep = Hex(0x2E3452),
             kLeaf = Hex(0x58C48C), kLeafDeep = Hex(0x379A6A), kGoldLight = Hex(0xFFDF7A),
             kMist = Hex(0xB3B9CA), kSky = Hex(0xBFE3FF), kInk = Hex(0x3B3F5C),
             kWhite = Hex(0xFFFFFF), kWood = Hex(0xC58251), kBerry = Hex(0xF2606A),
             kSkyButton = Hex(0x5AAEF2), kLilac = Hex(0x9C82E8);

// Channels within this of each other count as the same colour: room for anti-aliasing, texture
// filtering and small repaints of the art.
constexpr float kTolerance = 0.1f;

testing::AssertionResult Near(Colour got, Colour want, float tolerance = kTolerance) {
    float d =
        std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)});
    if (d <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << got << " is not " << want;
}

struct Box {
    float x = 0, y = 0, width = 0, height = 0;  // window pixels from the top-left
};

// One picture of the program and the layout it wrote with it.
class Shot {
public:
    Shot(engine::Rgba8Image image, nlohmann::json layout)
        : image_(std::move(image)), layout_(std::move(layout)) {}

    // The element whose object path ends with `path`; the test fails without one.
    const nlohmann::json& Element(const std::string& path) const {
        for (const auto& e : layout_) {
            const std::string& p = e["path"].get_ref<const std::string&>();
            if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.npos, path) == 0)
                return e;
        }
        ADD_FAILURE() << "nothing drawn at " << path;
        static const nlohmann::json none = {{"box", {0, 0, 1, 1}}, {"text", ""}, {"fill", 0}};
        return none;
    }
    bool Drawn(const std::string& path) const {
        return std::any_of(layout_.begin(), layout_.end(), [&](const auto& e) {
            const std::string& p = e["path"].template get_ref<const std::string&>();
            return p.size() >= path.size() &&
                   p.compare(p.size() - path.size(), path.npos, path) == 0;
        });
    }
    // Whether an element whose path ends with `path` was drawn with its box inside `outer`.
    bool DrawnInside(const std::string& path, Box outer) const {
        for (const auto& e : layout_) {
            const std::string& p = e["path"].get_ref<const std::string&>();
            if (p.size() < path.size() || p.compare(p.size() - path.size(), path.npos, path) != 0)
                continue;
            const auto& b = e["box"];
            float x = b[0].get<float>(), y = b[1].get<float>();
            if (x >= outer.x && y >= outer.y && x < outer.x + outer.width &&
                y < outer.y + outer.height)
                return true;
        }
        return false;
    }
    const nlohmann::json& Layout() const { return layout_; }
    Box BoxOf(const std::string& path) const {
        const auto& b = Element(path)["box"];
        return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }

    // The average colour of a small patch around a point given as fractions of the element's box
    // (0, 0 its top-left corner).
    Colour At(const std::string& path, float fx, float fy) const {
        Box b = BoxOf(path);
        return Around(b.x + b.width * fx, b.y + b.height * fy);
    }
    // The same at fractions of the whole picture.
    Colour AtScreen(float fx, float fy) const {
        return Around(image_.width * fx, image_.height * fy);
    }

    // The words of the element are drawn in `ink` and stand out from what lies behind them (the
    // box's median colour) by at least `contrast`.
    testing::AssertionResult Readable(const std::string& path, Colour ink, float contrast) const {
        Box b = BoxOf(path);
        std::vector<Colour> pixels;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.height); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.width); ++x)
                pixels.push_back(Pixel(x, y));
        if (pixels.empty()) return testing::AssertionFailure() << path << " has no pixels";
        bool inked = std::any_of(pixels.begin(), pixels.end(),
                                 [&](Colour c) { return Near(c, ink, 0.06f); });
        auto median = [&](float Colour::*channel) {
            std::vector<float> v;
            for (Colour c : pixels) v.push_back(c.*channel);
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        Colour behind{median(&Colour::r), median(&Colour::g), median(&Colour::b)};
        if (!inked) return testing::AssertionFailure() << path << ": no words in " << ink;
        if (Contrast(ink, behind) < contrast)
            return testing::AssertionFailure() << path << ": " << ink << " on " << behind
                                               << " contrasts only " << Contrast(ink, behind);
        return testing::AssertionSuccess();
    }

    // Colours, counted in steps of 1/16 a channel.
    size_t DistinctColours() const {
        std::vector<int> seen;
        for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4)
            seen.push_back((image_.rgba[i] >> 4) << 8 | (image_.rgba[i + 1] >> 4) << 4 |
                           (image_.rgba[i + 2] >> 4));
        std::sort(seen.begin(), seen.end());
        return static_cast<size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }

private:
    // x, y from the top-left; the image's rows run from the bottom.
    Colour Pixel(int x, int y) const {
        x = std::clamp(x, 0, image_.width - 1);
        y = std::clamp(y, 0, image_.height - 1);
        size_t i = (static_cast<size_t>(image_.height - 1 - y) * image_.width + x) * 4;
        return {image_.rgba[i] / 255.0f, image_.rgba[i + 1] / 255.0f, image_.rgba[i + 2] / 255.0f};
    }
    Colour Around(float cx, float cy) const {
        Colour sum;
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Colour c = Pixel(static_cast<int>(cx) + dx, static_cast<int>(cy) + dy);
                sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }

    engine::Rgba8Image image_;
    nlohmann::json layout_;
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(KNOTWISE_SCRATCH) /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The program runs under the same leak checker as the tests when they are built with it.
        setenv("LSAN_OPTIONS", "suppressions=" KNOTWISE_LSAN_SUPPRESSIONS, 0);
    }

    // As a player who took today's daily gift: the home page without that popup over it.
    void GiftTakenToday() {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        PlayerPrefsSaver saver(store.get());
        saver.Save(PlayerPrefsKey::LastReceivedDailyGiftTime,
                   DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
        saver.Save();
    }

    // As a player who started the game before: the boot screen asks for an app-open advert.
    void SecondStart() {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        store->SetInt("isFirstOpen", 1);
        store->Save();
    }

    // Runs the program's screenshot mode after `frames` frames with the extra arguments.
    Shot Take(int frames, const std::string& args = "") {
        const std::string png = (dir_ / "shot.png").string(),
                          layout = (dir_ / "shot.json").string();
        std::string command = std::string("\"") + KNOTWISE_EXE + "\" --screenshot \"" + png +
                              "\" --layout \"" + layout + "\" --prefs \"" +
                              (dir_ / "preferences.db").string() + "\" --frames " +
                              std::to_string(frames) + " " + args + " > \"" +
                              (dir_ / "output.txt").string() + "\" 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command;
        std::ifstream in(layout);
        nlohmann::json parsed = nlohmann::json::array();
        if (in) parsed = nlohmann::json::parse(in);
        return Shot(engine::ImageCodec::DecodeFile(png), std::move(parsed));
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(ScreenshotTest, TheBootScreenShowsTheIconAndABarFilledAsFarAsItsLabelSays) {
    // 100 frames of 8 s: the bar is about half full.
    Shot shot = Take(100);
    EXPECT_GT(shot.DistinctColours(), 20u) << "a picture, not one colour";
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.02f), kSky)) << "the page's background";
    EXPECT_TRUE(Near(shot.At("LoadingScreen/Icon", 0.08f, 0.5f), kNight, 0.15f)) << "its tile";

    float fill = shot.Element("LoadingScreen/Bar/Fill")["fill"].get<float>();
    const std::string label = shot.Element("LoadingScreen/Label")["text"].get<std::string>();
    int percent = -1;
    ASSERT_EQ(std::sscanf(label.c_str(), "Loading... %d%%", &percent), 1) << label;
    EXPECT_NEAR(percent, fill * 100, 1) << "the label tells the fill";
    ASSERT_GT(fill, 0.25f);
    ASSERT_LT(fill, 0.75f);
    // Left of the fill's end the bar is green, right of it the track shows.
    EXPECT_TRUE(Near(shot.At("LoadingScreen/Bar/Fill", fill - 0.15f, 0.55f), kLeaf));
    EXPECT_TRUE(Near(shot.At("LoadingScreen/Bar/Fill", fill + 0.15f, 0.55f), kNight));
    EXPECT_TRUE(shot.Readable("LoadingScreen/Label", kInk, 4.5f));
}

TEST_F(ScreenshotTest, FourSecondsInTheBootBarIsAboutSevenEighthsFull) {
    // 240 frames at 60 a second: half the bar's 8 s, eased out-cubic, 1 - 0.5^3 of the way.
    Shot shot = Take(240);
    float fill = shot.Element("LoadingScreen/Bar/Fill")["fill"].get<float>();
    EXPECT_NEAR(fill, 0.875f, 0.02f);
    EXPECT_EQ(shot.Element("LoadingScreen/Label")["text"].get<std::string>(),
              "Loading... " + std::to_string(static_cast<int>(std::lround(fill * 100))) + "%");
    EXPECT_TRUE(Near(shot.At("LoadingScreen/Bar/Fill", fill - 0.1f, 0.55f), kLeaf));
    EXPECT_TRUE(Near(shot.At("LoadingScreen/Bar/Fill", fill + 0.06f, 0.55f), kNight));
}

TEST_F(ScreenshotTest, TheHomePageShowsItsHeaderAndStarTotal) {
    GiftTakenToday();
    Shot shot = Take(600);
    EXPECT_TRUE(shot.Drawn("UIPageHome/Icon"));
    EXPECT_TRUE(shot.Readable("UIPageHome/Hints/TotalHints", kInk, 4.5f));
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.02f), kSky));
    EXPECT_TRUE(Near(shot.At("UIPageHome/Stars/StarIcon", 0.5f, 0.55f), kGoldLight, 0.15f));
    EXPECT_TRUE(Near(shot.At("UIPageHome/Stars", 0.9f, 0.5f), kCream)) << "the star pill";
    EXPECT_TRUE(shot.Readable("UIPageHome/Stars/TotalStars", kInk, 4.5f));
    EXPECT_TRUE(shot.Readable("UIPageHome/Title", kInk, 4.5f));
    EXPECT_FALSE(shot.Drawn("UIPageDailyGift/Panel"));
}

// After one advert of the three: one mark lit, and the adverts still needed told in words.
TEST_F(ScreenshotTest, TheUnlockAllPageAfterOneAdvertLightsOneMarkAndSaysTwoToGo) {
    GiftTakenToday();
    {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        store->SetInt(PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel, 1);
        store->Save();
    }
    Shot shot = Take(700, "--tap UnlockAll");
    EXPECT_TRUE(Near(shot.At("UIPageUnlockLevel/Panel", 0.1f, 0.5f), kCream));
    EXPECT_TRUE(shot.Drawn("UIPageUnlockLevel/Panel/Progress1/Mark"));
    EXPECT_FALSE(shot.Drawn("UIPageUnlockLevel/Panel/Progress2/Mark"));
    EXPECT_FALSE(shot.Drawn("UIPageUnlockLevel/Panel/Progress3/Mark"));
    EXPECT_TRUE(
        Near(shot.At("UIPageUnlockLevel/Panel/Progress1/Mark", 0.5f, 0.55f), kGoldLight, 0.15f));
    const std::string text = shot.Element("UIPageUnlockLevel/Panel/Content")["text"];
    EXPECT_NE(text.find('2'), std::string::npos) << text;
    EXPECT_TRUE(shot.Readable("UIPageUnlockLevel/Panel/Content", kInk, 4.5f));
}

TEST_F(ScreenshotTest, TheDailyGiftOfAFirstStartDimsTheHomePageUnderItsPanel) {
    Shot shot = Take(600);
    // Between the row of days and the claim buttons.
    EXPECT_TRUE(Near(shot.At("UIPageDailyGift/Panel", 0.5f, 0.78f), kCream));
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.02f), Over(kNightDeep, 0.6f, kSky)))
        << "the home page under a dim";
    EXPECT_TRUE(shot.Readable("UIPageDailyGift/Panel/Title", kInk, 4.5f));
}

TEST_F(ScreenshotTest, ALevelPlaysUnderATranslucentStripAtTheTop) {
    Shot shot = Take(700, "--level Level_002");
    // The strip lets the level's world show through it; below it the level is not covered.
    EXPECT_TRUE(Near(shot.At("UIPageGameplay/TopBar", 0.3f, 0.5f), Over(kNight, 0.82f, kSky)));
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.9f), kSky));
    Box strip = shot.BoxOf("UIPageGameplay/TopBar");
    EXPECT_LT(strip.y + strip.height, 0.2f * 960) << "at the top";
    EXPECT_TRUE(Near(shot.At("UIPageGameplay/TopBar/HintButton", 0.5f, 0.08f), kLeaf))
        << "the hint button's face above the bulb";
    EXPECT_TRUE(shot.Readable("UIPageGameplay/TopBar/ItemCounter/Count", kWhite, 4.5f));
    EXPECT_TRUE(shot.Readable("UIPageGameplay/TopBar/Title", kWhite, 4.5f));
}

TEST_F(ScreenshotTest, ALevelInPlayShowsItsTitleItsClockRunningDownAndItsItemCounter) {
    // About half of the two-door level's 60 seconds gone: the start text has had its five.
    Shot shot = Take(2400, "--level Level_005");
    EXPECT_EQ(shot.Element("UIPageGameplay/TopBar/Title")["text"], "Two Doors")
        << "its title, lower-cased and then title-cased";
    EXPECT_TRUE(shot.Readable("UIPageGameplay/TopBar/Title", kWhite, 4.5f));

    // The seconds tell the share of the clock still filled, a step behind them at most.
    const std::string fillPath = "UIPageGameplay/TopBar/Clock/Fill";
    float fill = shot.Element(fillPath)["fill"].get<float>();
    const std::string seconds =
        shot.Element("UIPageGameplay/TopBar/Clock/Seconds")["text"].get<std::string>();
    int left = -1;
    ASSERT_EQ(std::sscanf(seconds.c_str(), "%d", &left), 1) << seconds;
    EXPECT_NEAR(left, fill * 60, 1);
    ASSERT_GT(fill, 0.35f);
    ASSERT_LT(fill, 0.65f);
    // The fill sweeps clockwise from the top: on the clock's white face, a point well inside
    // the share left is drawn whole, one in the share used only as the faint face over the strip.
    auto onFace = [&](float clockwiseDegrees) {
        const float r = 14.0f / 128, a = clockwiseDegrees * 3.14159265f / 180;
        return shot.At(fillPath, 0.5f + r * std::sin(a), 1 - (60.0f / 128 + r * std::cos(a)));
    };
    const Colour strip = Over(kNight, 0.82f, kSky);
    EXPECT_TRUE(Near(onFace(54), kWhite)) << "the share left";
    EXPECT_TRUE(Near(onFace(288), Over(kWhite, 0.45f, strip))) << "the share used";

    // The level counts one item: none yet, the bar empty.
    EXPECT_EQ(shot.Element("UIPageGameplay/TopBar/ItemCounter/Count")["text"], "0/1");
    EXPECT_EQ(shot.Element("UIPageGameplay/TopBar/ItemCounter/Fill")["fill"], 0);
    EXPECT_TRUE(Near(shot.At("UIPageGameplay/TopBar/ItemCounter", 0.15f, 0.55f), kNight));
    EXPECT_TRUE(shot.Readable("UIPageGameplay/TopBar/ItemCounter/Count", kWhite, 4.5f));
    EXPECT_FALSE(shot.Drawn("UIPageGameplay/StartText/Words"));

    // The level is seen clear of the overlay it faded in from: the sky, and the left door's
    // wood beside its panels (96 pixels a world unit, the origin in the middle).
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.9f), kSky));
    EXPECT_TRUE(Near(shot.AtScreen((270 - 2.15f * 96) / 540, (480 - 0.4f * 96) / 960), kWood))
        << "the door's picture";
}

TEST_F(ScreenshotTest, TheWinPageShowsTheStarsWonOnItsPanel) {
    // Solved at once: well inside a third of the clock, three stars.
    Shot shot = Take(800, "--level Level_001 --solve");
    for (const char* star : {"StarSlot1/Star1", "StarSlot2/Star2", "StarSlot3/Star3"}) {
        Colour middle = shot.At(std::string("UIPageWin/Panel/") + star, 0.5f, 0.55f);
        EXPECT_TRUE(Near(middle, kGoldLight, 0.15f)) << star;
        EXPECT_FALSE(Near(middle, kMist, 0.15f)) << star << " is not an empty star";
    }
    EXPECT_TRUE(Near(shot.At("UIPageWin/Panel", 0.06f, 0.6f), kCream));
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.95f), kLeafDeep)) << "the win page's green";
    // The banner gives way to the medium rectangle, which stands under the panel.
    EXPECT_FALSE(shot.Drawn("AdScreen/Banner"));
    const Box panel = shot.BoxOf("UIPageWin/Panel"), advert = shot.BoxOf("AdScreen/Box/sim-mrec");
    EXPECT_LE(panel.y + panel.height, advert.y) << "the panel above the advert";
    EXPECT_TRUE(shot.Readable("UIPageWin/Panel/WinText", kInk, 4.5f));
    EXPECT_TRUE(Near(shot.At("UIPageWin/Panel/Icon", 0.12f, 0.5f), kSkyButton))
        << "the level's icon";
    EXPECT_TRUE(Near(shot.At("UIPageWin/Panel/Next", 0.5f, 0.15f), kLeaf)) << "the next button";
    EXPECT_TRUE(shot.Readable("UIPageWin/Panel/Next/Label", kWhite, 2.0f));
    EXPECT_TRUE(shot.Readable("UIPageWin/Panel/Back/Label", kWhite, 1.5f));
}

// A fresh store: the first level open with its own icon, every other level shaded and locked,
// the cells inside the window in two columns.
TEST_F(ScreenshotTest, TheHomeGridOpensTheFirstLevelAndShadesTheRest) {
    GiftTakenToday();
    Shot shot = Take(600);
    const std::string first = "Grid/Content/Row/Cell0", second = "Grid/Content/Row/Cell1";
    Box left = shot.BoxOf(first), right = shot.BoxOf(second);
    for (Box b : {left, right}) {
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.width, 540) << "inside the window";
        EXPECT_GT(b.width, 100);
    }
    EXPECT_LT(left.x + left.width, right.x) << "side by side";
    EXPECT_TRUE(Near(shot.At(first, 0.5f, 0.02f), kWhite, 0.15f)) << "the white cell";
    // Level 1: its own icon (the star on a sky tile), unshaded, no lock.
    EXPECT_TRUE(Near(shot.At(first + "/Icon", 0.12f, 0.5f), kSkyButton)) << "Level_001's own icon";
    EXPECT_FALSE(shot.DrawnInside("Icon/Shade", left));
    EXPECT_FALSE(shot.DrawnInside("Icon/LockedMark", left));
    EXPECT_TRUE(shot.DrawnInside("PlayMark", left)) << "the furthest level reached";
    EXPECT_TRUE(shot.Readable(first + "/Title", kInk, 4.5f));
    // Level 2: shaded over its lilac tile, with the lock.
    EXPECT_TRUE(shot.DrawnInside("Icon/LockedMark", right));
    Colour shaded = shot.At(second + "/Icon", 0.12f, 0.5f);
    EXPECT_FALSE(Near(shaded, kLilac)) << "Level_002's tile under the shade";
    EXPECT_TRUE(Near(shaded, kMist, 0.15f)) << "the grey shade";
    EXPECT_TRUE(shot.Readable(second + "/Title", kInk, 4.5f));
}

// A level whose script loses at once, dropped into a copy of the game's data: the lose page
// comes up on its own, the night panel with the default reason in white, the default icon (the
// level has none of its own) and the two ways out.
TEST_F(ScreenshotTest, TheLosePageShowsTheReasonOnTheNightPanel) {
    std::filesystem::path assets = dir_ / "assets";
    std::filesystem::copy(KNOTWISE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "levels/Level_099.level.json") << R"({
  "order": {"key": 990, "time": 60},
  "voice": "sounds/voice_Level_001.wav",
  "texts": {"English": {"title": "Lost", "start": "Too late!", "win": "Won", "hint": "None", "answer": "None"}},
  "tree": {"node": "BroadcastMessage.LevelLose"}
})";
    Shot shot = Take(900, "--level Level_099 --assets \"" + assets.string() + "\"");
    EXPECT_TRUE(Near(shot.At("UIPageLose/Panel", 0.06f, 0.6f), kNight)) << "the night panel";
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.97f), kNightDeep)) << "the deep night behind it";
    EXPECT_TRUE(shot.Readable("UIPageLose/Panel/Reason", kWhite, 4.5f));
    EXPECT_NE(shot.Element("UIPageLose/Panel/Reason")["text"].get<std::string>().find(
                  "Better luck next time!"),
              std::string::npos)
        << "the default reason";
    EXPECT_TRUE(Near(shot.At("UIPageLose/Panel/Icon", 0.08f, 0.5f), kNight, 0.15f))
        << "the default icon's tile";
    EXPECT_TRUE(shot.Readable("UIPageLose/Panel/Replay/Label", kWhite, 2.0f));
    EXPECT_TRUE(shot.Readable("UIPageLose/Panel/Home/Label", kWhite, 1.5f));
    EXPECT_FALSE(shot.Drawn("UIPageLose/Panel/Later/Skip")) << "no skip until its page is built";
}

TEST_F(ScreenshotTest, ALevelShowsTheBannerStripAlongTheBottom) {
    Shot shot = Take(700, "--level Level_002");
    Box banner = shot.BoxOf("AdScreen/Banner");
    EXPECT_NEAR(banner.y + banner.height, 960, 1) << "at the bottom";
    EXPECT_NEAR(banner.width, 540, 1) << "across the window";
    EXPECT_LT(banner.height, 0.1f * 960) << "a strip";
    EXPECT_TRUE(Near(shot.At("AdScreen/Banner", 0.03f, 0.6f), kWhite)) << "its background";
    EXPECT_TRUE(shot.Readable("AdScreen/Banner/Label", kInk, 4.5f));
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, (banner.y - 12) / 960), kSky)) << "the level above it";
}

TEST_F(ScreenshotTest, TheAppOpenAdvertOfASecondStartCoversTheGameWithItsCloseButton) {
    SecondStart();
    // Asked for just before the 8 s bar is full, it stays up for the policy's 3 s.
    Shot shot = Take(540);
    EXPECT_TRUE(Near(shot.AtScreen(0.02f, 0.5f), kNight)) << "the advert's page over the game";
    EXPECT_TRUE(Near(shot.At("AdScreen/App open/Card", 0.05f, 0.9f), kCream));
    EXPECT_EQ(shot.Element("AdScreen/App open/Card/Title")["text"], "App open advert");
    EXPECT_EQ(shot.Element("AdScreen/App open/Card/Unit")["text"], "sim-app-open");
    EXPECT_TRUE(shot.Readable("AdScreen/App open/Card/Title", kInk, 4.5f));
    Box close = shot.BoxOf("AdScreen/App open/Close");
    EXPECT_LT(close.y, 0.1f * 960) << "at the top";
    EXPECT_GT(close.x, 0.8f * 540) << "on the right";
    EXPECT_TRUE(Near(shot.At("AdScreen/App open/Close", 0.1f, 0.1f), kBerry));
}

TEST_F(ScreenshotTest, TheHintPageComesUpOverTheRunningLevelWithItsTextAndCount) {
    GiftTakenToday();
    {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        PlayerPrefsSaver saver(store.get());
        saver.Save(PlayerPrefsKey::CurrencyRepo,
                   std::string(R"({"repository":{"Hint":2,"BoosterTimer":0}})"));
        saver.Save();
    }
    // The mouse on the display's bulb, then on the hint choice: one hint spent.
    Shot shot = Take(900, "--level Level_001 --tap HintButton --tap HintChoice");
    EXPECT_TRUE(Near(shot.At("UIPageHint/Panel", 0.06f, 0.5f), kCream)) << "the panel";
    EXPECT_EQ("Wishes are made on stars.",
              shot.Element("UIPageHint/Panel/Content")["text"].get<std::string>());
    EXPECT_TRUE(shot.Readable("UIPageHint/Panel/Content", kInk, 4.5f));
    EXPECT_EQ("1", shot.Element("UIPageHint/Panel/Owned/Count")["text"].get<std::string>());
    EXPECT_TRUE(shot.Readable("UIPageHint/Panel/Owned/Count", kInk, 4.5f));
    // The display lies under the popup's dim: its strip darker than in play, its hint counter
    // still telling what is left.
    EXPECT_TRUE(Near(shot.At("UIPageGameplay/TopBar", 0.3f, 0.5f),
                     Over(kNightDeep, 0.6f, Over(kNight, 0.82f, kSky))));
    EXPECT_EQ("1", shot.Element("UIPageGameplay/TopBar/HintButton/HintCounter/Count")["text"]
                       .get<std::string>());
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 0.95f), Over(kNightDeep, 0.6f, kSky)))
        << "the level dimmed";
}

// The day's quests chosen and the three-star one done: the mouse opens the page from the home
// page's quest button and claims; mid-flight the claimed cell has slid to the last slot and the
// hints fly on the layer over the page.
TEST_F(ScreenshotTest, AClaimedQuestSlidesDownWhileItsHintsFlyToTheCounter) {
    GiftTakenToday();
    {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        PlayerPrefsSaver saver(store.get());
        nlohmann::json progress = nlohmann::json::array();
        for (int i = 0; i < 11; ++i)
            progress.push_back({{"$type", "Game.DailyQuest.QuestProgression, Game"},
                                {"currentStep", 0},
                                {"currentValue", i == 9 ? 3 : 0},
                                {"isClaimed", false}});
        saver.Save(PlayerPrefsKey::DailyQuestProgress, progress.dump());
        saver.Save(PlayerPrefsKey::DailyQuestProgressStartTime,
                   DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now()));
        // The three-star quest, then two in progress.
        saver.Save(PlayerPrefsKey::ChosenQuestsIndex, std::string("[9,0,1]"));
        saver.Save();
    }
    Shot shot = Take(630, "--tap DailyQuest --tap Claim");
    const std::string cells = "UIPageDailyQuest/Panel/Quests/";
    Box claimed = shot.BoxOf(cells + "QuestCell0"), first = shot.BoxOf(cells + "QuestCell1"),
        second = shot.BoxOf(cells + "QuestCell2");
    EXPECT_LT(first.y, second.y) << "the two in progress move up, in their order";
    EXPECT_LT(second.y, claimed.y) << "the claimed one in the last slot";
    EXPECT_TRUE(shot.DrawnInside("QuestCell0/Claimed", claimed));
    EXPECT_FALSE(shot.DrawnInside("Claim/RewardIcon", claimed)) << "no second claim";
    EXPECT_TRUE(Near(shot.At(cells + "QuestCell1", 0.02f, 0.5f), kWhite, 0.15f)) << "the cell";
    EXPECT_TRUE(shot.Readable(cells + "QuestCell1/Description", kInk, 4.5f));
    // A hint icon is 55 pixels wide at rest; it shrinks as it flies.
    int flying = 0, shrinking = 0;
    for (const auto& e : shot.Layout()) {
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (path.find("UIPageCurrencyEffect/ReceivedEffect/HintIcon") == std::string::npos)
            continue;
        ++flying;
        const auto& b = e["box"];
        EXPECT_GE(b[0].get<float>(), 0);
        EXPECT_GE(b[1].get<float>(), 0);
        EXPECT_LE(b[0].get<float>() + b[2].get<float>(), 540) << "inside the layer";
        EXPECT_LE(b[1].get<float>() + b[3].get<float>(), 960);
        shrinking += b[2].get<float>() < 50;
    }
    EXPECT_GE(flying, 5) << "the hints on their way; a few may have landed";
    EXPECT_GE(shrinking, 1) << "in flight";
}

TEST_F(ScreenshotTest, TheEraserOutOfItsListRubsItsStrokeOutOfTheSmudge) {
    // Mid-way through the solver's first press: the lower rows rubbed out, the upper ones not.
    Shot shot = Take(640, "--level Level_014 --solve");
    EXPECT_TRUE(Near(shot.AtScreen(150.0f / 540, 440.0f / 960), kSky)) << "rubbed out";
    EXPECT_TRUE(Near(shot.AtScreen(0.5f, 300.0f / 960), kMist)) << "not yet";
    Box eraser = shot.BoxOf("Objects/Shelf/List/Content/Eraser");
    Box list = shot.BoxOf("Objects/Shelf/List");
    EXPECT_LT(eraser.y + eraser.height, list.y) << "above its list";
    EXPECT_TRUE(
        Near(shot.At("Objects/Shelf/List/Content/Eraser", 0.3f, 0.5f), Hex(0xFF9FB2), 0.15f))
        << "drawn where it is, outside the list's mask";
}

TEST_F(ScreenshotTest, TheCoinsFirstStrokeScratchesTheLowerRowsOffTheTicketsCover) {
    // Mid-way through the solver's first stroke: the ticket's cream shows where the coin went,
    // the silver cover stays above.
    Shot shot = Take(660, "--level Level_061 --solve");
    EXPECT_TRUE(Near(shot.AtScreen(185.0f / 540, 455.0f / 960), kCream)) << "scratched off";
    EXPECT_TRUE(Near(shot.AtScreen(182.0f / 540, 296.0f / 960), kMist, 0.12f)) << "not yet";
}

TEST_F(ScreenshotTest, ThePuppetWearsTheHatsColourAtTheHatsSlot) {
    // The hat's slot lies 1.95 units above the puppet at (0.7, -0.9): at 96 pixels a unit from
    // the window's centre, (337, 379).
    const float x = 337.0f / 540, y = 379.0f / 960;
    Shot bare = Take(700, "--level Level_063");
    EXPECT_TRUE(Near(bare.AtScreen(x, y), kSky)) << "undressed: the page shows through";
    Shot dressed = Take(780, "--level Level_063 --solve");
    EXPECT_TRUE(Near(dressed.AtScreen(x, y), kBerry)) << "the hat drawn at its slot";
    EXPECT_TRUE(Near(dressed.AtScreen(x, y + 22.0f / 960), Hex(0xFFC93C))) << "its gold band below";
}

// Every page that shows the medium-rectangle advert keeps its panel, words and buttons clear of
// the advert's box; only the page's backdrop, as big as the window, lies under it.
struct PageOverAdvert {
    const char* page;
    int frames;
    const char* args;
};

void PrintTo(const PageOverAdvert& c, std::ostream* out) {
    *out << c.page << " " << c.args;
}

class APageOverTheAdvert : public ScreenshotTest,
                           public testing::WithParamInterface<PageOverAdvert> {};

TEST_P(APageOverTheAdvert, KeepsEverythingItShowsClearOfTheAdvertsBox) {
    const PageOverAdvert& c = GetParam();
    GiftTakenToday();
    Shot shot = Take(c.frames, c.args);
    const nlohmann::json& layout = shot.Layout();
    const auto advert = std::find_if(layout.begin(), layout.end(), [](const nlohmann::json& e) {
        return e["path"].get<std::string>().rfind("AdScreen/Box/", 0) == 0;
    });
    ASSERT_NE(advert, layout.end()) << "the medium rectangle is up";
    const Box box = shot.BoxOf((*advert)["path"].get<std::string>());
    const std::string page = std::string("/") + c.page + "/";
    int drawn = 0;
    for (const auto& e : layout) {
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (path.find(page) == std::string::npos) continue;
        const auto& b = e["box"];
        const Box of{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        if (of.width >= 539 && of.height >= 959) continue;  // the page's backdrop
        ++drawn;
        const bool apart = of.x + of.width <= box.x || box.x + box.width <= of.x ||
                           of.y + of.height <= box.y || box.y + box.height <= of.y;
        EXPECT_TRUE(apart) << path << " at " << of.x << ", " << of.y << " (" << of.width << " x "
                           << of.height << ") overlaps the advert";
    }
    EXPECT_GT(drawn, 2) << c.page << " is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Screenshots, APageOverTheAdvert,
    testing::Values(
        PageOverAdvert{"UIPageLevelLoading", 545, "--level Level_001"},
        PageOverAdvert{"UIPageWin", 800, "--level Level_001 --solve"},
        PageOverAdvert{"UIPageSelectHintOrAnswer", 700, "--level Level_001 --tap HintButton"},
        PageOverAdvert{"UIPageHint", 1200, "--level Level_001 --tap HintButton --tap HintChoice"},
        PageOverAdvert{"UIPageSkip", 700, "--level Level_001 --tap SkipButton"},
        PageOverAdvert{"UIPagePause", 700, "--level Level_001 --tap BackButton"},
        PageOverAdvert{"UIPageTimeUp", 3400, "--level Level_002"},
        PageOverAdvert{"UIPageLose", 3500, "--level Level_002 --tap Reject"}),
    [](const testing::TestParamInfo<PageOverAdvert>& info) {
        return std::string(info.param.page);
    });

// A first start on the program's clock: the row's seven headers drawn, day 1 outlined in gold.
TEST_F(ScreenshotTest, TheDailyGiftOfAFirstStartOutlinesDayOneUnderItsHeaders) {
    Shot shot = Take(600, "--now \"03/01/2026 10:00:00\"");
    for (int day = 1; day <= 7; ++day) {
        const std::string header = "UIPageDailyGift/Panel/Day" + std::to_string(day) + "/Header";
        EXPECT_EQ("Day " + std::to_string(day), shot.Element(header)["text"].get<std::string>());
        EXPECT_TRUE(shot.Readable(header, kInk, 4.5f)) << header;
    }
    EXPECT_TRUE(Near(shot.At("UIPageDailyGift/Panel/Outline1", 0.5f, 0.018f), Hex(0xFFC93C), 0.12f))
        << "day 1 outlined";
    EXPECT_FALSE(shot.Drawn("UIPageDailyGift/Panel/Outline2"));
    EXPECT_FALSE(shot.Drawn("Day1/ReceivedIcon"));
    EXPECT_TRUE(shot.Readable("UIPageDailyGift/Panel/ClaimButton/Label", kWhite, 2.0f));
    // The clock started at the given time: a first start writes the last claim a day before it.
    auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
    EXPECT_EQ(
        0u,
        store->GetString(PlayerPrefsKey::LastReceivedDailyGiftTime).rfind("02/28/2026 10:0", 0));
}

// Ten levels won: the level chest from its home button fades its progress out and its reward in.
TEST_F(ScreenshotTest, TheLevelChestOfTenWinsOpensOnItsRewardPanel) {
    GiftTakenToday();
    {
        auto store = engine::PreferenceStore::Open(dir_ / "preferences.db");
        PlayerPrefsSaver saver(store.get());
        LevelRepository levels;
        const char* ids[] = {"Level_001", "Level_002", "Level_003", "Level_005", "Level_006",
                             "Level_007", "Level_008", "Level_011", "Level_012", "Level_013"};
        std::vector<std::string> lines;
        for (const char* id : ids) lines.push_back(std::string(id) + ",60,false,false");
        levels.Init(lines);
        for (const char* id : ids) {
            levels.UnlockLevelPermanent(id);
            levels.GetLevelById(id).star = 1;
        }
        saver.Save(PlayerPrefsKey::LevelRepo, levels);
        saver.Save();
    }
    Shot shot = Take(700, "--tap LevelChest");
    EXPECT_FALSE(shot.Drawn("UIPageLevelChest/Panel/Progress/Bar"));
    EXPECT_TRUE(shot.Drawn("UIPageLevelChest/Panel/Reward/Chest"));
    EXPECT_EQ("x 3", shot.Element("Reward/Hint/Amount")["text"].get<std::string>());
    EXPECT_TRUE(shot.Readable("Reward/Hint/Amount", kInk, 4.5f));
    EXPECT_EQ("x 1", shot.Element("Reward/Booster/Amount")["text"].get<std::string>());
    EXPECT_TRUE(Near(shot.At("Reward/ClaimButton", 0.5f, 0.15f), kLeaf)) << "the claim";
    EXPECT_TRUE(shot.Readable("Reward/ClaimButton/Label", kWhite, 2.0f));
    EXPECT_TRUE(Near(shot.At("UIPageLevelChest/Panel", 0.06f, 0.6f), kCream));
    // The home button's own progress, under the dim.
    EXPECT_EQ("10 / 10", shot.Element("UIPageHome/LevelChest/Count")["text"].get<std::string>());
}
