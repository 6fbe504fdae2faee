#pragma once
// The desktop game: a window showing the running engine, stepped in real time until the window
// is closed or the game quits. With a screenshot file it opens no window: it runs a number of
// frames as fast as it can and writes the last one as a PNG, so a test or CI can look at it.

#include <functional>
#include <string>

namespace engine {

class Engine;

struct DesktopOptions {
    std::string title = "Knotwise";
    // The largest window in pixels: a smaller display gets one of the same shape that fits it
    // (FitWindow). The engine's screen follows the window when the player resizes it.
    int width = 540;
    int height = 960;
    int framesPerSecond = 60;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool sound = true;
    // Set: no window; runs screenshotFrames frames, then writes the picture here.
    std::string screenshotPath;
    int screenshotFrames = 120;
    // With a screenshot, set: where each interface element was drawn, as JSON
    // (SdlBackend::InterfaceLayoutJson), is written here.
    std::string screenshotLayoutPath;
    // With a screenshot: runs before each frame's step (a scripted player).
    std::function<void()> beforeScreenshotFrame;
};

// Empty when a window can be shown; else why not, in a few words: neither DISPLAY nor
// WAYLAND_DISPLAY is set, the video cannot start, or SDL fell back to a driver that shows
// nothing (offscreen, dummy) that the player did not choose with SDL_VIDEODRIVER.
std::string WhyNoDisplay();

// Runs the current scene of the engine (already booted) on the desktop. Returns the program's
// exit code: 0 when the window was closed or the screenshot written, 1 when no window could be
// opened or the file written, 2 for bad options.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace engine

// The program's entry point calls these unqualified.
using engine::DesktopOptions;
using engine::RunDesktop;
using engine::WhyNoDisplay;
