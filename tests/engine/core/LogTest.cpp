// The log's console: plain text, only the lines at or above its level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RichText.h"

using namespace engine;

namespace {

// What the console printed while `write` ran, with the console at `level`.
template <class F>
std::string Console(LogLevel level, F&& write) {
    // The level is global to the log, so it is saved here and put back at the end; the check of
    // the starting level further down relies on that.
    LogLevel before = Log::ConsoleLevel();
    Log::SetConsoleLevel(level);
    testing::internal::CaptureStderr();
    write();
    std::string out = testing::internal::GetCapturedStderr();
    Log::SetConsoleLevel(before);
    return out;
}

void OneOfEach() {
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
}

}  // namespace

TEST(RichTextTest, KnownTagsGoTheRestStays) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Names match in any case. Unknown tags, a closing tag with a value, an unclosed tag and loose
    // angle brackets stay as text. Removing the quad leaves the spaces on both sides of it, hence
    // the two in "icon  here".
    for (const Case& c : {
             Case{"<color=#FF0000>Red</color> and <b>bold</b>", "Red and bold"},
             Case{"<size=40><i>Big</i></size>", "Big"},
             Case{"<COLOR=red>x</Color>", "x"},
             Case{"icon <quad material=1 size=20 x=0.1> here", "icon  here"},
             Case{"a < b and c > d", "a < b and c > d"},
             Case{"<unknown>x</unknown>", "<unknown>x</unknown>"},
             Case{"</b=1>", "</b=1>"},
             Case{"unclosed <b", "unclosed <b"},
             Case{"Ünïcödé <b>ß</b>", "Ünïcödé ß"},
         })
        EXPECT_EQ(RichText::StripTags(c.in), c.out) << c.in;
}

TEST(LogTest, TheConsoleShowsTheWordsWithoutTheMarkup) {
    std::string out = Console(LogLevel::Info, [] {
        Log::Info("<b><color=green>-->There is no duplicated levels<--</color></b>");
        Log::Warning("=>Level with id: <color=red>\"a\"</color> already exists.");
        Log::Info("<size=40><i>big</i></size> and a < b");
    });
    // Info lines carry no prefix and warnings do. The arrows survive the stripping, since "<--"
    // does not begin a known tag.
    EXPECT_EQ(out,
              "-->There is no duplicated levels<--\n"
              "warning: =>Level with id: \"a\" already exists.\n"
              "big and a < b\n");
}

TEST(LogTest, AnInstalledSinkGetsTheLineAsWritten) {
    LogCapture log;
    // Debug is below the console's level here, yet the sink receives the line, with its markup
    // still in place.
    std::string out = Console(LogLevel::Error, [] { Log::Debug("<b>kept</b>"); });
    EXPECT_EQ(out, "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.lines()[0].text, "<b>kept</b>");
}

TEST(LogTest, TheConsoleLeavesOutLinesBelowItsLevel) {
    struct Case {
        LogLevel level;
        const char* shown;
    };
    for (const Case& c : {
             // Each row drops the least severe line of the row before, and the line at the chosen
             // level itself is still shown.
             Case{LogLevel::Debug, "debug: d\ni\nwarning: w\nerror: e\n"},
             Case{LogLevel::Info, "i\nwarning: w\nerror: e\n"},
             Case{LogLevel::Warning, "warning: w\nerror: e\n"},
             Case{LogLevel::Error, "error: e\n"},
         })
        EXPECT_EQ(Console(c.level, OneOfEach), c.shown) << static_cast<int>(c.level);
    // Holds because Console restored the level after each of the calls above.
    EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Info) << "the console starts at info";
}

TEST(LogTest, LevelNames) {
    EXPECT_EQ(Log::ParseLevel("error"), LogLevel::Error);
    EXPECT_EQ(Log::ParseLevel("Warning"), LogLevel::Warning);
    EXPECT_EQ(Log::ParseLevel("INFO"), LogLevel::Info);
    EXPECT_EQ(Log::ParseLevel("debug"), LogLevel::Debug);
    // The whole word has to match apart from its case, so an abbreviation and a trailing space are
    // both refused.
    for (const char* bad : {"", "warn", "verbose", "info "})
        EXPECT_EQ(Log::ParseLevel(bad), std::nullopt) << bad;
}
