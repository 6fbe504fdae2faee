#pragma once
// What the simulated adverts put on the screen: full-screen panels (interstitial, rewarded,
// app-open, the consent form), the bottom banner strip and medium-rectangle boxes. The desktop
// front end draws it and hands it the player's clicks; a panel blocks the game under it. Without
// a window nobody presents, and the simulated services close their panels by their policy.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class PanelKind { Interstitial, Rewarded, AppOpen, Consent };

const char* ToString(PanelKind kind);

struct AdPanel {
    int id = 0;
    PanelKind kind = PanelKind::Interstitial;
    std::string unit;
    float showSeconds = 0;  // a rewarded panel pays only when left up this long
    double openedAt = 0;    // real time
    // Full-screen adverts: true when closed after the show length. Consent: true for accept.
    std::function<void(bool)> finish;
};

struct AdBox {
    std::string unit;
    int x = 0, y = 0, width = 0, height = 0;  // density-independent pixels, from the top left
    bool visible = false;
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
    const std::vector<AdPanel>& panels() const { return panels_; }
    const AdPanel* top() const { return panels_.empty() ? nullptr : &panels_.back(); }
    bool blocksInput() const { return !panels_.empty(); }
    // Seconds a rewarded panel still has to run (0 when done).
    float Remaining(const AdPanel& panel) const;

    // Bottom banner strip.
    void SetBanner(const std::string& unit, bool visible);
    bool bannerVisible() const { return bannerVisible_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    // Medium rectangles and other boxes.
    AdBox& Box(const std::string& unit);
    const std::vector<AdBox>& boxes() const { return boxes_; }

private:
    Engine& engine_;
    bool interactive_ = false;
    int nextId_ = 1;
    std::vector<AdPanel> panels_;
    bool bannerVisible_ = false;
    std::string bannerUnit_;
    std::vector<AdBox> boxes_;
};

}  // namespace engine
