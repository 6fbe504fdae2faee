#include "engine/backend/sdl/DesktopGame.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/backend/BackendHost.h"
#include "engine/backend/sdl/DesktopModule.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/AdScreen.h"

namespace engine {

namespace {

// The backend lives in the engine's host while the game runs, and goes before SDL does.
class Installed {
public:
    Installed(Engine& engine, std::unique_ptr<SdlBackend> backend)
        : host_(engine.Get<BackendHost>()), backend_(backend.get()) {
        host_.Use(std::move(backend));
        Screen::SetResolution(backend_->width(), backend_->height());
    }
    ~Installed() { host_.Use(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    SdlBackend& operator*() const { return *backend_; }
    SdlBackend* operator->() const { return backend_; }

private:
    BackendHost& host_;
    SdlBackend* backend_;
};

int Screenshot(Engine& engine, const DesktopOptions& o) {
    Installed backend(engine, SdlBackend::OpenOffscreen(o.width, o.height, o.fontPath));
    // Only the last frame is looked at: the steps before draw nothing.
    backend->SetDrawing(false);
    float dt = 1.0f / static_cast<float>(o.framesPerSecond);
    for (int i = 0; i < o.screenshotFrames && !backend->quitRequested(); ++i) {
        if (o.beforeScreenshotFrame) o.beforeScreenshotFrame();
        engine.Step(dt);
    }
    backend->SetDrawing(true);
    backend->PresentFrame(engine);
    Rgba8Image img = backend->ReadPixels();
    ImageCodec::WritePng(o.screenshotPath, img.width, img.height, img.rgba);
    if (!o.screenshotLayoutPath.empty()) {
        std::ofstream out(o.screenshotLayoutPath);
        out << backend->InterfaceLayoutJson() << "\n";
        if (!out) throw std::runtime_error("Cannot write " + o.screenshotLayoutPath);
    }
    std::printf("knotwise: wrote %s (%dx%d, after %d frames)\n", o.screenshotPath.c_str(),
                img.width, img.height, o.screenshotFrames);
    return 0;
}

int Play(Engine& engine, const DesktopOptions& o) {
    Installed backend(engine,
                      SdlBackend::OpenWindow(o.title, o.width, o.height, o.fontPath, o.sound));
    // In a window the adverts and the consent form wait for the player.
    engine.Get<AdScreen>().SetInteractive(true);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / static_cast<Uint64>(o.framesPerSecond);
    const float dt = 1.0f / static_cast<float>(o.framesPerSecond);
    Uint64 next = SDL_GetPerformanceCounter();
    while (!backend->quitRequested() && !Application::quitRequested()) {
        if (backend->minimised()) {
            // A minimised game stands still, as a phone's does in the background.
            SDL_WaitEventTimeout(nullptr, 100);
            backend->PumpEvents(engine);
            next = SDL_GetPerformanceCounter();
            continue;
        }
        engine.Step(dt);
        next += frame;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        } else if (now - next > frame * 5) {
            next = now;  // far behind (a slow frame, a debugger): do not rush to catch up
        }
    }
    return 0;
}

bool Unset(const char* variable) {
    const char* value = std::getenv(variable);
    return !value || !*value;
}

}  // namespace

std::string WhyNoDisplay() {
    if (NoDisplayNamed()) return "no display found";
    const bool chosen = !Unset("SDL_VIDEODRIVER");
    // With X only, SDL would also try Wayland, whose library complains on stderr when it fails.
    if (!chosen && Unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("the display cannot be opened (") + SDL_GetError() + ")";
    const char* name = SDL_GetCurrentVideoDriver();
    std::string driver = name ? name : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // These draw into memory: a window there would run without anyone seeing it.
    if (!chosen && (driver == "offscreen" || driver == "dummy")) return "no display found";
    return "";
}

int RunDesktop(Engine& engine, const DesktopOptions& options) {
    if (options.width <= 0 || options.height <= 0 || options.framesPerSecond <= 0 ||
        options.screenshotFrames < 0) {
        std::fprintf(stderr, "knotwise: the window needs a positive size and frame rate\n");
        return 2;
    }
    try {
        return options.screenshotPath.empty() ? Play(engine, options) : Screenshot(engine, options);
    } catch (const std::exception& e) {
        // Any failure, a cancellation included, ends the program with its message.
        std::fprintf(stderr, "knotwise: %s\n", e.what());
        return 1;
    }
}

}  // namespace engine
