#pragma once
// What the simulated adverts put on the screen: full-screen panels (interstitial, rewarded,
// app-open, native, the consent form), the bottom banner strip and medium-rectangle boxes. The
// desktop front end draws it and hands it the player's clicks; a panel blocks the game under it.
// Without a window nobody presents, and the simulated services close their panels by their policy.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class PanelKind { Interstitial, Rewarded, AppOpen, Consent, Native };

const char* ToString(PanelKind kind);

struct AdPanel {
    int id = 0;
    PanelKind kind = PanelKind::Interstitial;
    std::string unit;
    float showSeconds = 0;  // a rewarded panel pays only when left up this long
    double openedAt = 0;    // real time
    // Full-screen adverts: true when closed after the show length. Consent: true for accept.
    std::function<void(bool)> finish;
    // The player pressed the advert itself (not its close button).
    std::function<void()> clicked;
};

struct AdBox {
    std::string unit;
    int x = 0, y = 0, width = 0, height = 0;  // density-independent pixels, from the top left
    bool visible = false;
};

// Where the adverts lie in a window, in pixels from its top-left corner (y down). The painter
// draws there and the player's presses are read there.
struct AdLayout {
    Rect card;                      // the panel in the middle of a full-screen advert or the form
    Rect title, detail, countdown;  // its texts
    Rect close;                     // full-screen adverts
    Rect accept, decline;           // the consent form
    Rect banner;                    // the bottom strip
};

class AdScreen : public EngineService {
public:
    explicit AdScreen(Engine& engine) : engine_(engine) {}
    static AdScreen& Current() { return Engine::Current().Get<AdScreen>(); }

    // Set by the desktop front end: panels then wait for the player.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }

    int Open(AdPanel panel);
    // Ends the panel with the result; false when it is not open.
    bool Close(int id, bool result);
    // Closes a full-screen panel as its close button does (paying a rewarded one that ran its
    // length), or answers the consent panel.
    bool CloseByPlayer(int id, bool accept = true);
    // Without a player: closes the panel with the result after the policy's show length.
    void CloseByPolicy(int id, bool result);
    const std::vector<AdPanel>& panels() const { return panels_; }
    const AdPanel* top() const { return panels_.empty() ? nullptr : &panels_.back(); }
    bool blocksInput() const { return !panels_.empty(); }
    // Seconds a rewarded panel still has to run (0 when done).
    float Remaining(const AdPanel& panel) const;

    // Bottom banner strip.
    void SetBanner(const std::string& unit, bool visible);
    bool bannerVisible() const { return bannerVisible_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    void SetBannerColor(Color color) { bannerColor_ = color; }
    Color bannerColor() const { return bannerColor_; }
    // Medium rectangles and other boxes.
    AdBox& Box(const std::string& unit);
    const std::vector<AdBox>& boxes() const { return boxes_; }

    // Window pixels per density-independent pixel: the density over the base 160 (a density of 0
    // or less reads as 160, as the medium rectangle's placing does).
    static float PixelsPerDp(float dpi);
    static AdLayout Layout(int width, int height, float dpi);
    static Rect BoxInWindow(const AdBox& box, float dpi);
    // A press of the player's at a window pixel. A full-screen panel takes every press (its
    // buttons act, the rest is a click on the advert); a shown banner or box takes those on it.
    // True when the game must not see the press.
    bool Press(Vector2 pixel, int width, int height, float dpi);

private:
    Engine& engine_;
    bool interactive_ = false;
    int nextId_ = 1;
    std::vector<AdPanel> panels_;
    bool bannerVisible_ = false;
    std::string bannerUnit_;
    Color bannerColor_ = Color::white();
    std::vector<AdBox> boxes_;
};

}  // namespace engine
