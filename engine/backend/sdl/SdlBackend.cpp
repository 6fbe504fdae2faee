/*
 * Opens a window or an in-memory surface and runs input, drawing and sound on it through SDL. Both
 * factories make a renderer and then call Init, which builds the painters on shared texture and
 * text caches. PollInput turns SDL events into touches, typing, scrolling and notices, then brings
 * Screen up to date. PresentFrame draws the world, the interface and the adverts in that order,
 * and InterfaceLayoutJson reports what the painters placed.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/backend/sdl/AdPainter.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TexturePool.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/backend/sdl/WorldPainter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Touch.h"
#include "engine/platform/AdScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Textures of sprites that are gone are let go of this often, in frames.
constexpr int kSweepFrames = 120;

// Must be called straight after the failing call, since SDL keeps one current error text. In a
// throw the message is built before unwinding runs the destructor's own SDL calls.
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The share of the display's usable area a window may take, in tenths: room is left for its
// frame.
constexpr long long kLargestTenths = 9;

// SyncScreen scales from these: a window 720 pixels wide gets 160 * 720 / 360 = 320 dpi.
constexpr float kBaseDpi = 160, kPhoneWidthDp = 360;

}  // namespace

WindowSize FitWindow(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0)
        return wanted;
    // The shapes are compared by cross-multiplying, which avoids rounding, and in long long so the
    // products do not overflow. Wanting 1080 by 1920 on a usable 1920 by 1040 gives limits of 1728
    // and 936; the height is the tighter side, and the result is 526 by 936.
    const long long w = wanted.width, h = wanted.height;
    const long long maxW = usable.width * kLargestTenths / 10;
    const long long maxH = usable.height * kLargestTenths / 10;
    if (w <= maxW && h <= maxH) return wanted;
    // The tighter side takes its whole share, the other follows the shape.
    if (w * maxH <= h * maxW)
        return {static_cast<int>(std::max(1LL, w * maxH / h)), static_cast<int>(maxH)};
    // The floor of 1 keeps a very thin shape from rounding down to a window with no height.
    return {static_cast<int>(maxW), static_cast<int>(std::max(1LL, h * maxW / w))};
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const std::string& title, int width, int height,
                                                   const std::string& fontPath, bool sound) {
    // The object takes hold of each resource as soon as it exists, so a throw further down lets
    // the destructor release what was made so far. The private constructor rules out make_unique.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("Cannot start the video");
    b->subsystems_ = SDL_INIT_VIDEO;
    SDL_Rect area{};
    WindowSize usable;
    // If the bounds cannot be read, usable stays zero and FitWindow returns the wanted size.
    if (SDL_GetDisplayUsableBounds(0, &area) == 0) usable = {area.w, area.h};
    WindowSize size = FitWindow({width, height}, usable);
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (!b->window_) throw SdlError("Cannot open the window");
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer the software one is tried before giving up.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) throw SdlError("Cannot draw in the window");
    b->Init(fontPath);
    // Without sound audio_ stays null, and PlayAudio then does nothing.
    if (sound) b->audio_ = std::make_unique<SdlAudio>();
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(int width, int height,
                                                      const std::string& fontPath) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Events only: tests hand it mouse events; no display is needed.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw SdlError("Cannot start SDL");
    b->subsystems_ = SDL_INIT_EVENTS;
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->surface_) throw SdlError("Cannot make the offscreen image");
    // The renderer draws straight into surface_, so the surface has to outlive it.
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) throw SdlError("Cannot draw offscreen");
    b->Init(fontPath);
    return b;
}

void SdlBackend::Init(const std::string& fontPath) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The painters are given references to the two caches, so the caches are built first and
    // destroyed last.
    textures_ = std::make_unique<TexturePool>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_, fontPath);
    world_ = std::make_unique<WorldPainter>(renderer_, *textures_);
    ui_ = std::make_unique<UiPainter>(renderer_, *textures_, *texts_);
    ads_ = std::make_unique<AdPainter>(renderer_, *texts_);
}

SdlBackend::~SdlBackend() {
    // Everything made with the renderer goes before it.
    audio_.reset();
    ads_.reset();
    ui_.reset();
    world_.reset();
    texts_.reset();
    textures_.reset();
    // The renderer goes before the surface or window it draws to. The null checks matter when a
    // factory threw halfway.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

int SdlBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int SdlBackend::textureUploads() const {
    return textures_->uploads();
}

int SdlBackend::partialTextureUploads() const {
    return textures_->partialUploads();
}

void SdlBackend::SyncScreen() const {
    int w = width(), h = height();
    // A size of zero is ignored, so Screen keeps its last real resolution.
    if (w <= 0 || h <= 0) return;
    if (w != Screen::width() || h != Screen::height()) Screen::SetResolution(w, h);
    // The window stands for a phone of the usual width, whatever its pixels: what is placed in
    // density-independent pixels (the phone's adverts) then fits it as on a phone.
    const float dpi = kBaseDpi * static_cast<float>(w) / kPhoneWidthDp;
    if (Screen::dpi() != dpi) Screen::SetDpi(dpi);
}

// With a 400 by 300 window on an 800 by 600 renderer, the point (10, 0) becomes (10.5 * 2, 600 -
// 0.5 * 2) = (21, 599).
Vector2 SdlBackend::ScreenPoint(int x, int y) const {
    // The window's size may differ from the renderer's pixels (high-density displays).
    float sx = 1, sy = 1;
    // Offscreen there is no window, and the scale stays 1.
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(width()) / static_cast<float>(ww);
            sy = static_cast<float>(height()) / static_cast<float>(wh);
        }
    }
    // The centre of the pixel, y turned up.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(height()) - (static_cast<float>(y) + 0.5f) * sy};
}

namespace {
// Both the press test and the drawing of the adverts take their dpi from here, so a press lands on
// what is seen. Without a RenderWorld it is 0.
float DpiOf(const Engine& engine) {
    const RenderWorld* world = engine.Find<RenderWorld>();
    return world ? world->dpi : 0;
}
}  // namespace

bool SdlBackend::PressOnAdverts(Engine& engine, int x, int y) const {
    AdScreen* screen = engine.Find<AdScreen>();
    if (!screen) return false;
    // ScreenPoint turns y up; the call below turns it down again.
    Vector2 p = ScreenPoint(x, y);
    // The adverts are laid out from the top-left corner.
    return screen->Press({p.x, static_cast<float>(height()) - p.y}, width(), height(),
                         DpiOf(engine));
}

void SdlBackend::SetPaused(bool paused) {
    // Several window events can report the same state, such as restored followed by shown. Only a
    // change is passed on, so the game gets one notice for each pause and each return.
    if (paused == minimised_) return;
    minimised_ = paused;
    Application::NotifyPause(paused);
}

// A held left button belongs either to the game (mouseDown_) or to an advert (pressOnAdvert_),
// never to both. Each MouseDown sent to Touch is paired with a MouseUp, whether the button is
// released, the focus is lost or an advert takes over. That takeover is checked once, before the
// queued events are read.
void SdlBackend::PumpEvents(Engine& engine) {
    Touch& touch = engine.Get<Touch>();
    // A full-screen advert that comes up under a held button takes the rest of that press, as a
    // phone's advert takes the screen: the game's finger lifts where it was.
    if (const AdScreen* ads = engine.Find<AdScreen>(); mouseDown_ && ads && ads->blocksInput()) {
        mouseDown_ = false;
        pressOnAdvert_ = true;
        touch.MouseUp(lastMouse_);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();  // the quit notice, once
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A finger held while the window goes away would stay down for good.
                        if (mouseDown_) {
                            mouseDown_ = false;
                            touch.MouseUp(lastMouse_);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || mouseDown_ || pressOnAdvert_) break;
                // The adverts are asked first, since they lie on top; a press they take never
                // reaches Touch.
                if (PressOnAdverts(engine, e.button.x, e.button.y)) {
                    pressOnAdvert_ = true;
                    break;
                }
                mouseDown_ = true;
                lastMouse_ = ScreenPoint(e.button.x, e.button.y);
                touch.MouseDown(lastMouse_);
                break;
            case SDL_MOUSEMOTION:
                // Plain hovering and drags that began on an advert stop here.
                if (!mouseDown_) break;
                lastMouse_ = ScreenPoint(e.motion.x, e.motion.y);
                touch.MouseMove(lastMouse_);
                break;
            case SDL_MOUSEBUTTONUP:
                // Cleared before the next test, because an advert's press has mouseDown_ false and
                // would leave by that break with the flag still set.
                if (e.button.button == SDL_BUTTON_LEFT) pressOnAdvert_ = false;
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                lastMouse_ = ScreenPoint(e.button.x, e.button.y);
                touch.MouseUp(lastMouse_);
                break;
            case SDL_TEXTINPUT:
                if (UISystem* ui = engine.Find<UISystem>()) ui->TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (UISystem* ui = engine.Find<UISystem>()) {
                    // Typed characters arrive as SDL_TEXTINPUT; backspace and enter do not, so
                    // they are picked out of the key events.
                    const SDL_Keycode key = e.key.keysym.sym;
                    if (key == SDLK_BACKSPACE)
                        ui->TypeBackspace();
                    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
                        ui->TypeEnter();
                }
                break;
            case SDL_MOUSEWHEEL:
                // The scroll view under the pointer scrolls; y up is a turn away from the player.
                if (UISystem* ui = engine.Find<UISystem>()) {
                    // SDL reports opposite signs when the direction is flipped. Multiplying by -1
                    // undoes that, so both settings reach ScrollAt with the same meaning.
                    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    ui->ScrollAt(ScreenPoint(e.wheel.mouseX, e.wheel.mouseY),
                                 {flip * e.wheel.preciseX, flip * e.wheel.preciseY});
                }
                break;
            default:
                break;
        }
    }
}

void SdlBackend::PollInput(Engine& engine) {
    PumpEvents(engine);
    // Runs after the events, so a resize just received is in Screen before this returns.
    SyncScreen();
}

void SdlBackend::PresentFrame(Engine& engine) {
    // Leaving here also skips EndFrame and the frame count, so the caches do not age while drawing
    // is off.
    if (!drawing_) return;
    SyncScreen();
    int h = height();
    RenderWorld* world = engine.Find<RenderWorld>();
    Camera* camera = world ? world->mainCamera() : nullptr;
    // Without a camera the frame is cleared to black, and the interface and adverts are still
    // drawn.
    Color bg = camera ? camera->backgroundColor : Color::black();
    SDL_Color c = GeometryBatch::ToSdl(bg);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    if (camera) world_->Draw(*camera, world->DrawList(*camera), h);
    if (UISystem* ui = engine.Find<UISystem>()) ui_->Draw(ui->DrawList(), h);
    // The phone's adverts lie over everything the game draws.
    if (AdScreen* ads = engine.Find<AdScreen>()) ads_->Draw(*ads, width(), h, DpiOf(engine));
    // Has to follow the interface and the adverts, which share this cache: it drops the texts not
    // asked for in this frame, and any earlier it would drop ones about to be drawn.
    texts_->EndFrame();
    // The count goes up first, so the sweeps fall on frames 120, 240 and so on.
    if (++frames_ % kSweepFrames == 0) textures_->Sweep();
    SDL_RenderPresent(renderer_);
}

void SdlBackend::PlayAudio(const AudioMixer& mixer) {
    if (audio_) audio_->Play(mixer);
}

std::string SdlBackend::InterfaceLayoutJson() const {
    // One element a line: easy to read and to compare.
    std::string out = "[";
    for (const UiPainter::Placed& p : ui_->placed()) {
        std::string path;
        // Walks from the element up to the root and puts each name in front: "Title", then
        // "Panel/Title", then "Canvas/Panel/Title".
        for (const Transform* t = p.graphic->transform(); t; t = t->parent())
            path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
        // The ordered kind keeps keys as inserted, so the lines always read path, kind, box.
        nlohmann::ordered_json e;
        e["path"] = path;
        const auto* text = dynamic_cast<const Text*>(p.graphic);
        e["kind"] = text ? "text" : "image";
        e["box"] = {p.box.x, p.box.y, p.box.width, p.box.height};
        if (text) e["text"] = text->text;
        if (const auto* image = dynamic_cast<const Image*>(p.graphic);
            image && image->type == Image::Type::Filled)
            e["fill"] = image->GetFillAmount();
        // A length above 1 means an element already follows the opening bracket, so a comma is
        // due.
        out += (out.size() > 1 ? ",\n " : "\n ") + e.dump();
    }
    for (const AdPainter::Placed& p : ads_->placed()) {
        nlohmann::ordered_json e;
        e["path"] = p.path;
        e["kind"] = p.kind;
        e["box"] = {p.box.x, p.box.y, p.box.width, p.box.height};
        if (p.kind == "text") e["text"] = p.text;
        out += (out.size() > 1 ? ",\n " : "\n ") + e.dump();
    }
    return out + "\n]";
}

Rgba8Image SdlBackend::ReadPixels() const {
    Rgba8Image img;
    img.width = width();
    img.height = height();
    // Four bytes a pixel with no padding between rows; the read and the copy below both rely on
    // it.
    size_t stride = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> top(stride * img.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(),
                             static_cast<int>(stride)) != 0)
        throw SdlError("Cannot read the frame");
    img.rgba.resize(top.size());
    // SDL delivers the top row first, while the image wants the bottom one first. With a height of
    // 3, row 0 is copied from row 2.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + stride * y, top.data() + stride * (img.height - 1 - y),
                    stride);
    return img;
}

}  // namespace engine
