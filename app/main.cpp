// The game's entry point: the desktop game where there is a display, the headless runner
// otherwise (or with --headless), which plays the sample levels with the scripted finger.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InterfaceTaps.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/boot/GameBoot.h"
#include "game/core/DiContainer.h"
#include "game/core/ServiceLocator.h"

#ifdef KNOTWISE_HAS_DESKTOP
#include "app/DesktopLoader.h"
#endif

namespace {

constexpr int kHeadlessFrames = 7200;

// Saves, then lets go of the game's services while everything they point at is still alive
// (left to static destruction, their order is not ours to choose).
void Finish() {
    engine::PreferenceStore::Current().Save();
    ServiceLocator::Clear();
    DiContainer::Clear();
}

int UsageError(const std::string& what) {
    std::fprintf(stderr, "knotwise: %s (knotwise --help lists the flags)\n", what.c_str());
    return 2;
}

// The console's level: the flag, else KNOTWISE_LOG_LEVEL, else info. False for a bad variable.
bool SetLogLevel(const CommandLine& line) {
    std::optional<engine::LogLevel> level = line.logLevel;
    const char* env = std::getenv("KNOTWISE_LOG_LEVEL");
    if (!level && env && *env) {
        level = engine::Log::ParseLevel(env);
        if (!level) return false;
    }
    if (level) engine::Log::SetConsoleLevel(*level);
    return true;
}

// Says why the game could not go on, when it failed (its main scene or its start); true then.
bool ReportFailure() {
    const std::string& why = engine::Application::failure();
    if (why.empty()) return false;
    std::fprintf(stderr, "knotwise: %s\n", why.c_str());
    return true;
}

// Says why there is no window, when the player did not ask for none; true to play headless.
// The desktop window's module is loaded only when there may be a window to show.
bool PlayHeadless(const CommandLine& line) {
    if (line.headless) return true;
#ifdef KNOTWISE_HAS_DESKTOP
    if (!line.screenshot.empty()) return false;  // needs no display
    std::string why;
    if (engine::NoDisplayNamed()) {
        why = "no display found";
    } else if (LoadedDesktop desktop = LoadDesktop(); !desktop.entry) {
        why = "the desktop window cannot be loaded (" + desktop.why + ")";
    } else {
        why = desktop.entry->whyNoDisplay();
        if (why.empty()) return false;
    }
    std::printf("knotwise: %s; playing headless (use --headless to ask for it)\n", why.c_str());
#else
    std::printf("knotwise: built without the desktop window; playing headless\n");
#endif
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = ReadCommandLine(argc, argv);
    if (!line.error.empty()) return UsageError(line.error);
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("knotwise %s\n", GameVersion());
        return 0;
    }
    if (!SetLogLevel(line))
        return UsageError("KNOTWISE_LOG_LEVEL takes error, warning, info or debug");
    if (!line.screenshot.empty()) {
#ifdef KNOTWISE_HAS_DESKTOP
        if (LoadedDesktop desktop = LoadDesktop(); !desktop.entry) {
            std::fprintf(stderr,
                         "knotwise: the desktop window cannot be loaded (%s): no --screenshot\n",
                         desktop.why.c_str());
            return 1;
        }
#else
        std::fprintf(stderr, "knotwise: built without the desktop window: no --screenshot\n");
        return 1;
#endif
    }
    [[maybe_unused]] const bool headless = PlayHeadless(line);

    auto file = engine::PreferenceStore::ResolveFile(
        "knotwise", "KNOTWISE_PREFS",
        line.prefs ? std::optional<std::filesystem::path>(*line.prefs) : std::nullopt);
    // A file that cannot be opened at all leaves a store in memory, which keeps nothing.
    const engine::PreferenceStore& store = engine::PreferenceStore::OpenCurrent(file);
    const bool kept = !store.File().empty() && !store.IsReadOnly();
    if (!kept)
        std::fprintf(stderr, "knotwise: %s cannot be %s: progress will not be saved\n",
                     file.string().c_str(), store.File().empty() ? "used" : "written");
    // Before the game's first frame, which saves a table of its own.
    std::optional<std::string> saved = SavedProgress();

    // The device's language as the desktop's locale names it; a locale that names none ("C")
    // leaves the engine's default.
    if (auto language =
            engine::Application::LanguageOfLocale(engine::Application::MessagesLocale()))
        engine::Application::SetSystemLanguage(*language);

    engine::Engine engine;
    if (line.now) engine::Clock::StartAt(*line.now);
    try {
        BootGame(
            {line.assets ? *line.assets : FindAssetRoot(), line.level.value_or(""), line.debug});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knotwise: cannot start: %s\n", e.what());
        return 1;
    }

#ifdef KNOTWISE_HAS_DESKTOP
    if (!headless) {
        DesktopOptions options;
        options.screenshotPath = line.screenshot;
        options.screenshotLayoutPath = line.layout;
        auto taps = std::make_shared<InterfaceTaps>(line.taps);
        auto solver = std::make_shared<StepSolver>();
        options.beforeScreenshotFrame = [taps, solver, solve = line.solve] {
            if (solve) solver->Step();
            taps->BeforeFrame();
        };
        if (line.frames) options.screenshotFrames = *line.frames;
        int status = LoadDesktop().entry->runDesktop(engine, options);
        Finish();
        return ReportFailure() ? 1 : status;
    }
#endif
    if (kept)
        std::printf("knotwise: playing headless (progress in %s)\n", file.string().c_str());
    else
        std::printf("knotwise: playing headless (progress not saved)\n");
    if (saved) std::printf("knotwise: continuing: %s\n", saved->c_str());
    HeadlessResult result =
        RunHeadless(line.frames.value_or(kHeadlessFrames), line.level.value_or(""));
    engine::Application::Quit();
    Finish();
    if (ReportFailure()) return 1;
    std::printf("knotwise: %d of %d level(s) won\n", result.won, result.played);
    if (!result.unfinished.empty()) {
        std::string names;
        for (const std::string& id : result.unfinished) names += (names.empty() ? "" : ", ") + id;
        std::printf("knotwise: not won: %s\n", names.c_str());
    }
    return result.ok() ? 0 : 1;
}
