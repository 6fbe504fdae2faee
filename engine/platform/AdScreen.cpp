#include "engine/platform/AdScreen.h"

#include <algorithm>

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
    }
    return "?";
}

int AdScreen::Open(AdPanel panel) {
    panel.id = nextId_++;
    panel.openedAt = engine_.time().realtime;
    panels_.push_back(std::move(panel));
    return panels_.back().id;
}

bool AdScreen::Close(int id, bool result) {
    auto it =
        std::find_if(panels_.begin(), panels_.end(), [&](const AdPanel& p) { return p.id == id; });
    if (it == panels_.end()) return false;
    auto finish = std::move(it->finish);
    panels_.erase(it);
    if (finish) finish(result);
    return true;
}

bool AdScreen::CloseByPlayer(int id, bool accept) {
    auto it =
        std::find_if(panels_.begin(), panels_.end(), [&](const AdPanel& p) { return p.id == id; });
    if (it == panels_.end()) return false;
    bool result = it->kind == PanelKind::Consent ? accept : Remaining(*it) <= 0;
    return Close(id, result);
}

float AdScreen::Remaining(const AdPanel& panel) const {
    double left = panel.openedAt + panel.showSeconds - engine_.time().realtime;
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void AdScreen::SetBanner(const std::string& unit, bool visible) {
    bannerUnit_ = unit;
    bannerVisible_ = visible;
}

AdBox& AdScreen::Box(const std::string& unit) {
    for (auto& b : boxes_)
        if (b.unit == unit) return b;
    boxes_.push_back(AdBox{unit});
    return boxes_.back();
}

}  // namespace engine
