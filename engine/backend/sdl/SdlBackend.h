#pragma once
// The desktop backend: draws the main camera's view and the interface into a window (or into
// memory, for screenshots and tests), turns the left mouse button into a finger, closing the
// window into the quit notice and minimising it into the pause notice, and plays the mixer's
// voices.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/math/Vector2.h"

namespace engine {

class AdPainter;
class SdlAudio;
class TextCache;
class TexturePool;
class UiPainter;
class WorldPainter;

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The wanted window, shrunk in the same shape until it takes at most 90 % of the display's
// usable width and height (the desktop without its panels); as wanted when the usable area is
// not known (zero).
WindowSize FitWindow(WindowSize wanted, WindowSize usable);

class SdlBackend : public Backend {
public:
    // A resizable window of the size in pixels, or smaller where the first display is smaller
    // (FitWindow). Throws std::runtime_error when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> OpenWindow(const std::string& title, int width, int height,
                                                  const std::string& fontPath, bool sound);
    // Draws into memory of the size; needs no display and plays no sound.
    static std::unique_ptr<SdlBackend> OpenOffscreen(int width, int height,
                                                     const std::string& fontPath);
    ~SdlBackend() override;

    void PollInput(Engine& engine) override;
    void PresentFrame(Engine& engine) override;
    void PlayAudio(const AudioMixer& mixer) override;

    // Handles the window's events: the mouse's, resizing, minimising, closing.
    void PumpEvents(Engine& engine);
    bool minimised() const { return minimised_; }
    // Frames are drawn only while on (a screenshot run draws its last frame only).
    void SetDrawing(bool on) { drawing_ = on; }

    int width() const;
    int height() const;
    // The frame last drawn, rows from the bottom.
    Rgba8Image ReadPixels() const;
    // Textures uploaded so far.
    int textureUploads() const;
    // Of those, the ones that updated only the rectangle written since the upload before.
    int partialTextureUploads() const;
    // The interface elements of the frame last drawn, bottom first, as a JSON array: each one's
    // object path ("Canvas/Panel/Title"), kind ("image" or "text"), box in window pixels
    // [x, y, width, height] from the top-left corner, and its words or, filled, its fill amount;
    // then the parts of the adverts on screen, their paths starting "AdScreen/". Lets a check
    // find a drawn element in the picture without knowing the layout.
    std::string InterfaceLayoutJson() const;

private:
    SdlBackend() = default;
    void Init(const std::string& fontPath);
    void SyncScreen() const;
    // A mouse point in window coordinates as a screen point (y up, renderer pixels).
    Vector2 ScreenPoint(int x, int y) const;
    // True when the adverts on screen take a press at the mouse point (window coordinates).
    bool PressOnAdverts(Engine& engine, int x, int y) const;
    void SetPaused(bool paused);

    Uint32 subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TexturePool> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldPainter> world_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<AdPainter> ads_;
    std::unique_ptr<SdlAudio> audio_;
    bool drawing_ = true;
    bool minimised_ = false;
    bool mouseDown_ = false;
    // The button went down on an advert: its moves and release are not the game's either.
    bool pressOnAdvert_ = false;
    Vector2 lastMouse_;
    int frames_ = 0;
};

}  // namespace engine
