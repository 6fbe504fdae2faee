/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the
 * combinations that need the whole list. Nothing is printed or acted on here: a problem becomes
 * text in the error field, which the caller has to look at before using the rest. The first error
 * ends the pass and is the one kept. The environment variables named in the usage text are not
 * read here.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "engine/data/DateFormat.h"

// The header's extern declaration gives this constant external linkage; without that include, a
// const at namespace scope would be private to its source file.
const char* const kUsage =
    "usage: knotwise [FLAG]...\n"
    "Plays in a window where there is a display, headless (printing each result) otherwise.\n"
    "  --headless           play the levels without a window and print each result\n"
    "  --prefs FILE         the saved progress (default: the user's data folder)\n"
    "  --assets DIR         the game's data (default: the installed data, ./assets or the\n"
    "                       source tree's)\n"
    "  --frames N           headless: the longest a level may take (default 7200);\n"
    "                       with --screenshot: the frames before the picture (default 120)\n"
    "  --screenshot FILE    no window: run the frames, then write the picture as a PNG\n"
    "  --layout FILE        with --screenshot: also write where each interface element was\n"
    "                       drawn, as JSON\n"
    "  --solve              with --screenshot: the scripted finger solves the level in play\n"
    "  --tap NAME           with --screenshot: the scripted finger taps the interface object\n"
    "                       of that name once it is on screen (repeat it for several, in turn)\n"
    "  --log-level LEVEL    the least log line shown: error, warning, info (default) or debug\n"
    "  --level ID           open that level straight after start-up (headless: play it alone)\n"
    "  --now \"MM/dd/yyyy HH:mm:ss\"\n"
    "                       the game's clock starts at that local time and runs on from there\n"
    "  --debug              show the debug strip (start a level by number, add hints)\n"
    "  --version            the game's version\n"
    "  --help               this text\n"
    "Environment: KNOTWISE_PREFS, KNOTWISE_ASSETS, KNOTWISE_LOG_LEVEL (as the flags).\n";

namespace {

// Accepts a whole decimal number from 1 to 100000000. "120" gives 120, while "12x" leaves the end
// pointer on the x and gives nothing. A number too big for long is clamped by strtol to its
// largest value, which the upper limit then turns down. That limit also keeps the cast to int in
// range.
std::optional<int> PositiveCount(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v <= 0 || v > 100000000) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // An error stops the loop, so arguments after it are not read.
    for (int i = 1; i < argc && c.error.empty(); ++i) {
        std::string_view a = argv[i];
        // The flag's value, or nothing (and the error) when it is missing or empty.
        auto value = [&]() -> std::optional<std::string> {
            // The index moves on only when there is a value, so the loop does not read that value
            // as a flag. The next argument is taken as it stands, even one that begins with
            // dashes.
            if (i + 1 >= argc || !*argv[i + 1]) {
                c.error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--prefs") {
            // A missing value leaves the option unset, and the error set by the lambda ends the
            // loop.
            c.prefs = value();
        } else if (a == "--assets") {
            c.assets = value();
        } else if (a == "--screenshot") {
            // An empty string here means the flag was not given. The lambda refuses empty values,
            // so the two cases cannot be confused.
            if (auto v = value()) c.screenshot = *v;
        } else if (a == "--layout") {
            if (auto v = value()) c.layout = *v;
        } else if (a == "--solve") {
            c.solve = true;
        } else if (a == "--debug") {
            c.debug = true;
        } else if (a == "--tap") {
            if (auto v = value()) c.taps.push_back(*v);
        } else if (a == "--frames") {
            if (auto v = value()) {
                c.frames = PositiveCount(*v);
                if (!c.frames) c.error = "--frames takes a positive number, not \"" + *v + "\"";
            }
        } else if (a == "--level") {
            c.level = value();
        } else if (a == "--now") {
            if (auto v = value()) {
                c.now = engine::TryParseInvariantDate(*v);
                if (!c.now) c.error = "--now takes \"MM/dd/yyyy HH:mm:ss\", not \"" + *v + "\"";
            }
        } else if (a == "--log-level") {
            if (auto v = value()) {
                c.logLevel = engine::Log::ParseLevel(*v);
                if (!c.logLevel)
                    c.error = "--log-level takes error, warning, info or debug, not \"" + *v + "\"";
            }
        } else {
            c.error = "unknown option " + std::string(a);
        }
    }
    // These checks wait until the loop is done because flags may come in any order. Each one needs
    // an empty error, so an earlier message is not overwritten.
    if (c.error.empty() && c.headless && !c.screenshot.empty())
        c.error = "--headless and --screenshot do not go together";
    // With both flags given, the message names --solve only.
    if (c.error.empty() && c.screenshot.empty() && (c.solve || !c.layout.empty()))
        c.error = std::string(c.solve ? "--solve" : "--layout") + " goes with --screenshot";
    if (c.error.empty() && c.screenshot.empty() && !c.taps.empty())
        c.error = "--tap goes with --screenshot";
    return c;
}
