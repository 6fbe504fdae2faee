/*
 * Keeps the open panels as a stack, beside one banner strip and a list of boxes, and decides what
 * a press on the window does. Open stamps a panel with its id and start time, and each way of
 * ending it runs through Close, which reports the result to the panel's finish callback.
 * CloseByPlayer works that result out, while CloseByPolicy takes it from the caller and delays it.
 * Press uses the same static layout that is offered to whoever draws.
 */
#include "engine/platform/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SimulationCore.h"

namespace engine {

const char* ToString(PanelKind kind) {
    switch (kind) {
        case PanelKind::Interstitial:
            return "Interstitial";
        case PanelKind::Rewarded:
            return "Rewarded";
        case PanelKind::AppOpen:
            return "App open";
        case PanelKind::Consent:
            return "Consent";
        case PanelKind::Native:
            return "Native";
    }
    return "?";
}

int AdScreen::Open(AdPanel panel) {
    // Overwrites whatever id and start time the caller filled in; ids count up from 1, so an old
    // id does not come to mean a newer panel.
    panel.id = nextId_++;
    panel.openedAt = engine_.time().realtime;
    panels_.push_back(std::move(panel));
    return panels_.back().id;
}

bool AdScreen::Close(int id, bool result) {
    auto it =
        std::find_if(panels_.begin(), panels_.end(), [&](const AdPanel& p) { return p.id == id; });
    if (it == panels_.end()) return false;
    // Moved out first because erase destroys the panel. Calling it after the erase lets it open
    // another panel, or close this id again, without upsetting the iterator or running twice.
    auto finish = std::move(it->finish);
    panels_.erase(it);
    if (finish) finish(result);
    return true;
}

bool AdScreen::CloseByPlayer(int id, bool accept) {
    auto it =
        std::find_if(panels_.begin(), panels_.end(), [&](const AdPanel& p) { return p.id == id; });
    if (it == panels_.end()) return false;
    // Only the consent form heeds accept. Other kinds succeed once their show length has passed:
    // with showSeconds 5, opened at 10 and closed at 12, Remaining is 3 and the result is false.
    bool result = it->kind == PanelKind::Consent ? accept : Remaining(*it) <= 0;
    return Close(id, result);
}

void AdScreen::CloseByPolicy(int id, bool result) {
    auto& core = SimulationCore::Current();
    // Bound to nobody: a panel left up would block the window for good.
    core.DeliverAfter(
        nullptr, [this, id, result] { Close(id, result); }, core.automatic().showSeconds);
}

float AdScreen::Remaining(const AdPanel& panel) const {
    double left = panel.openedAt + panel.showSeconds - engine_.time().realtime;
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void AdScreen::SetBanner(const std::string& unit, bool visible) {
    bannerUnit_ = unit;
    bannerVisible_ = visible;
}

float AdScreen::PixelsPerDp(float dpi) {
    constexpr float kBaseDpi = 160;
    // Zero, negative, NaN and infinite densities all fall back to the base, giving 1; a density of
    // 320 gives 2.
    return (dpi > 0 && std::isfinite(dpi) ? dpi : kBaseDpi) / kBaseDpi;
}

AdLayout AdScreen::Layout(int width, int height, float dpi) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float dp = PixelsPerDp(dpi);
    AdLayout l;
    l.card = {w * 0.08f, h * 0.28f, w * 0.84f, h * 0.36f};
    const float inset = l.card.width * 0.06f;
    l.title = {l.card.x + inset, l.card.y + l.card.height * 0.12f, l.card.width - 2 * inset,
               l.card.height * 0.22f};
    l.detail = {l.title.x, l.card.y + l.card.height * 0.38f, l.title.width, l.card.height * 0.18f};
    l.countdown = {l.card.x, l.card.y + l.card.height + h * 0.03f, l.card.width, h * 0.06f};
    // The floor of 36 pixels keeps the button pressable in narrow windows: at width 300, 11% would
    // be only 33.
    const float button = std::max(36.0f, w * 0.11f), margin = w * 0.04f;
    l.close = {w - margin - button, margin, button, button};
    // Two buttons and three equal gaps fill the card's width. At w 1000 the card spans 80 to 920
    // and the gap is 50.4, so each button is 344.4 wide, with decline starting at 130.4 and accept
    // at 525.2.
    const float gap = inset, bw = (l.card.width - 3 * gap) / 2, bh = l.card.height * 0.24f;
    const float by = l.card.y + l.card.height - gap - bh;
    l.decline = {l.card.x + gap, by, bw, bh};
    l.accept = {l.card.x + 2 * gap + bw, by, bw, bh};
    const float bannerHeight = std::round(50 * dp);
    l.banner = {0, h - bannerHeight, w, bannerHeight};
    return l;
}

Rect AdScreen::BoxInWindow(const AdBox& box, float dpi) {
    const float dp = PixelsPerDp(dpi);
    return {box.x * dp, box.y * dp, box.width * dp, box.height * dp};
}

bool AdScreen::Press(Vector2 pixel, int width, int height, float dpi) {
    const AdLayout l = Layout(width, height, dpi);
    // Only the panel opened last hears the press; those beneath it, the banner and the boxes wait
    // until it is gone.
    if (const AdPanel* panel = top()) {
        const int id = panel->id;
        if (panel->kind == PanelKind::Consent) {
            if (l.accept.Contains(pixel))
                CloseByPlayer(id, true);
            else if (l.decline.Contains(pixel))
                CloseByPlayer(id, false);
        } else if (l.close.Contains(pixel)) {
            CloseByPlayer(id);
        } else if (panel->clicked) {
            auto clicked = panel->clicked;  // it may close the panel
            clicked();
        }
        return true;
    }
    if (bannerVisible_ && l.banner.Contains(pixel)) return true;
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const AdBox& b) {
        return b.visible && BoxInWindow(b, dpi).Contains(pixel);
    });
}

AdBox& AdScreen::Box(const std::string& unit) {
    for (auto& b : boxes_)
        if (b.unit == unit) return b;
    // A new box starts hidden and with no size. Adding one may move the others in memory, so a
    // reference returned earlier must not be kept across a call with a new unit.
    boxes_.push_back(AdBox{unit});
    return boxes_.back();
}

}  // namespace engine
