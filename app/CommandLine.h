#pragma once
// The program's flags, read once before anything starts: a flag it does not know or one without
// its value is an error the program reports with exit code 2.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> prefs;
    std::optional<std::string> assets;
    // Headless: the longest a level may take; screenshot: the frames run before the picture.
    std::optional<int> frames;
    std::string screenshot;
    // With a screenshot: where the interface's elements were drawn is written here too.
    std::string layout;
    // With a screenshot: the scripted finger solves the level in play before the picture.
    bool solve = false;
    // With a screenshot: interface objects the scripted finger taps, in turn.
    std::vector<std::string> taps;
    std::optional<engine::LogLevel> logLevel;
    // The level to open straight after start-up (headless: played alone).
    std::optional<std::string> level;
    // The clock's start (it runs on from there); the system's time without it.
    std::optional<engine::DateTime> now;
    // The debug strip is shown.
    bool debug = false;
    // Set when the arguments cannot be read; the rest is then not to be trusted.
    std::string error;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// One line a flag, for --help.
extern const char* const kUsage;
