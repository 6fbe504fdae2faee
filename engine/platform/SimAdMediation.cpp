/*
 * Plays the advert mediation service by recording calls with SimulationCore or requesting answers
 * from it, and turning those answers into notices. Load puts a format and unit into ready_; Show
 * takes it out and turns the showing into stage names, which RunStages spreads over delays and
 * RaiseStage maps to listener lists. Under the automatic policy a showing also opens a panel on
 * AdScreen, whose end supplies the closing stages. Banners keep separate state in banners_, which
 * loading does not touch.
 */
#include "engine/platform/SimAdMediation.h"

#include <sstream>
#include <stdexcept>

#include "engine/platform/AdScreen.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {
constexpr const char* kService = "mediation";

// Splits at any run of whitespace. Empty or blank text gives an empty list, which Show takes as a
// request for the usual showing.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The format is part of the key, so "Rewarded/u1" and "Interstitial/u1" are separate entries
// although the unit id is the same.
std::string Key(const char* format, const std::string& unitId) {
    return std::string(format) + "/" + unitId;
}
}  // namespace

SimAdMediation& SimAdMediation::Current() {
    auto* sim = dynamic_cast<SimAdMediation*>(&AdMediation::Current());
    if (!sim)
        throw std::logic_error("the advert mediation service installed is not the simulated one");
    return *sim;
}

// The result goes into both recorded call names and the keys of ready_ and unitExtras_, so
// changing a name changes both.
const char* SimAdMediation::Name(FullscreenFormat format) {
    return format == FullscreenFormat::Interstitial ? "Interstitial" : "Rewarded";
}

// The revenue is read from the automatic settings at the moment of the notice, under the other
// policies too.
AdInfo SimAdMediation::Info(FullscreenFormat format, const std::string& unitId) const {
    AdInfo info;
    info.adUnitId = unitId;
    info.format = format == FullscreenFormat::Interstitial ? "INTER" : "REWARDED";
    info.networkName = "Simulated";
    info.revenue = SimulationCore::Current().automatic().revenue;
    return info;
}

void SimAdMediation::SetSdkKey(const std::string& key) {
    SimulationCore::Current().Record(kService, "SetSdkKey", {key});
    sdkKey_ = key;
}

void SimAdMediation::SetExtraParameter(const std::string& key, const std::string& value) {
    SimulationCore::Current().Record(kService, "SetExtraParameter", {key, value});
    extras_[key] = value;
}

void SimAdMediation::SetHasUserConsent(bool consent) {
    SimulationCore::Current().Record(kService, "SetHasUserConsent", {consent ? "true" : "false"});
    consent_ = consent;
}

void SimAdMediation::InitializeSdk(const Object* owner) {
    SimulationCore::Current().Request(kService, "InitializeSdk", {}, owner, RequestKind::Always,
                                      [this](const SimAnswer&) {
                                          // The flag is set before the notice, so a listener that
                                          // asks IsInitialized() already gets true.
                                          initialized_ = true;
                                          initialized.Raise();
                                      });
}

void SimAdMediation::Load(FullscreenFormat format, const std::string& unitId, const Object* owner) {
    SimulationCore::Current().Request(
        kService, std::string("Load") + Name(format), {unitId}, owner, RequestKind::Fill,
        [this, format, unitId](const SimAnswer& a) {
            if (a.ok) {
                // The unit becomes ready before the notice goes out, so a loaded listener may call
                // Show straight away. A failed load leaves ready_ alone, and an advert loaded
                // earlier stays ready.
                ready_.insert(Key(Name(format), unitId));
                notices(format).loaded.Raise(unitId, Info(format, unitId));
            } else {
                notices(format).loadFailed.Raise(unitId, AdErrorInfo{a.code, a.text});
            }
        });
}

bool SimAdMediation::IsReady(FullscreenFormat format, const std::string& unitId) const {
    return ready_.count(Key(Name(format), unitId)) > 0;
}

// Changes readiness without a journal entry or a notice. Setting the same state twice has no
// further effect, since ready_ is a set.
void SimAdMediation::SetReady(FullscreenFormat format, const std::string& unitId, bool ready) {
    if (ready)
        ready_.insert(Key(Name(format), unitId));
    else
        ready_.erase(Key(Name(format), unitId));
}

void SimAdMediation::Show(FullscreenFormat format, const std::string& unitId, const Object* owner) {
    auto& core = SimulationCore::Current();
    const bool rewarded = format == FullscreenFormat::Rewarded;
    // With nothing ready the call is recorded and ends in displayFailed, delivered through the
    // core for the owner. No answer is requested and no panel opens.
    if (!IsReady(format, unitId)) {
        core.Record(kService, std::string("Show") + Name(format), {unitId});
        core.Deliver(owner, [this, format, unitId] {
            notices(format).displayFailed.Raise(unitId, AdErrorInfo{-24, "No advert loaded"},
                                                Info(format, unitId));
        });
        return;
    }
    // Erasing comes before the outcome is known, so a showing that then fails also uses up the
    // advert, and a second Show needs a new Load or SetReady.
    ready_.erase(Key(Name(format), unitId));  // an advert shows once
    if (core.policy() != AnswerPolicy::Automatic) {
        // By hand or scripted: the answer names the stages; an empty one is the usual showing.
        core.Request(
            kService, std::string("Show") + Name(format), {unitId}, owner, RequestKind::Always,
            [this, format, unitId, owner, rewarded](const SimAnswer& a) {
                if (!a.ok) {
                    notices(format).displayFailed.Raise(unitId, AdErrorInfo{a.code, a.text},
                                                        Info(format, unitId));
                    return;
                }
                auto stages = Words(a.text);
                if (stages.empty())
                    stages = rewarded ? std::vector<std::string>{"displayed", "reward", "hidden"}
                                      : std::vector<std::string>{"displayed", "hidden"};
                // The first stage is raised within the answer itself and the rest follow by delay.
                // For "displayed hidden reward", displayed comes now, hidden at delay 1 and reward
                // at delay 2. The list cannot be empty here, because the default was filled in
                // above.
                RaiseStage(format, unitId, stages.front());
                stages.erase(stages.begin());
                RunStages(format, unitId, owner, std::move(stages));
            });
        return;
    }
    core.Record(kService, std::string("Show") + Name(format), {unitId});
    // Displayed arrives at delay 1 and revenue at delay 2, both counted from this call and not
    // from the panel's closing.
    RunStages(format, unitId, owner, {"displayed", "revenue"});
    // Builds the closing stages: a rewarded advert watched through gives reward at delay 1 and
    // hidden at delay 2, while other endings give only hidden at delay 1. The owner is captured
    // because these stages are delivered for it later.
    auto end = [this, format, unitId, owner, rewarded](bool watched) {
        std::vector<std::string> stages;
        if (rewarded && watched) stages.push_back("reward");
        stages.push_back("hidden");
        RunStages(format, unitId, owner, std::move(stages));
    };
    // On screen either way; in a window the player closes it, else the policy does.
    auto& screen = AdScreen::Current();
    const float seconds = core.automatic().showSeconds;
    AdPanel panel;
    panel.kind = rewarded ? PanelKind::Rewarded : PanelKind::Interstitial;
    panel.unit = unitId;
    panel.showSeconds = rewarded ? seconds : 0;
    panel.finish = end;
    panel.clicked = [this, format, unitId, owner] {
        RunStages(format, unitId, owner, {"clicked"});
    };
    const int id = screen.Open(std::move(panel));
    // Without a player to close the panel, a roll against rewardRate stands for having watched to
    // the end. For an interstitial the result makes no difference, since end adds a reward only
    // when rewarded is set.
    if (!screen.interactive()) screen.CloseByPolicy(id, core.Roll(core.automatic().rewardRate));
}

// Queues the whole list at once, the stage at index i with delay i + 1. Delays start afresh with
// each call, so stages from two calls may fall on the same delay.
void SimAdMediation::RunStages(FullscreenFormat format, const std::string& unitId,
                               const Object* owner, std::vector<std::string> stages) {
    auto& core = SimulationCore::Current();
    for (size_t i = 0; i < stages.size(); ++i)
        core.Deliver(
            owner, [this, format, unitId, stage = stages[i]] { RaiseStage(format, unitId, stage); },
            static_cast<int>(i) + 1);
}

// Matches the stage name to its listener list. An unknown word throws only when its turn comes,
// after earlier stages have been raised.
void SimAdMediation::RaiseStage(FullscreenFormat format, const std::string& unitId,
                                const std::string& stage) {
    auto& n = notices(format);
    AdInfo info = Info(format, unitId);
    if (stage == "displayed")
        n.displayed.Raise(unitId, info);
    else if (stage == "hidden")
        n.hidden.Raise(unitId, info);
    else if (stage == "reward")
        n.receivedReward.Raise(unitId, AdReward{"coins", 1}, info);
    else if (stage == "clicked")
        n.clicked.Raise(unitId, info);
    else if (stage == "revenue")
        n.revenuePaid.Raise(unitId, info);
    else
        throw std::invalid_argument("unknown stage of a showing: " + stage);
}

void SimAdMediation::SetExtraParameter(FullscreenFormat format, const std::string& unitId,
                                       const std::string& key, const std::string& value) {
    SimulationCore::Current().Record(kService, std::string("Set") + Name(format) + "ExtraParameter",
                                     {unitId, key, value});
    // Stored as, for example, "Rewarded/u1#key"; the matching ExtraParameter must build the key
    // the same way to find it.
    unitExtras_[Key(Name(format), unitId) + "#" + key] = value;
}

std::optional<std::string> SimAdMediation::ExtraParameter(const std::string& key) const {
    auto it = extras_.find(key);
    if (it == extras_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SimAdMediation::ExtraParameter(FullscreenFormat format,
                                                          const std::string& unitId,
                                                          const std::string& key) const {
    auto it = unitExtras_.find(Key(Name(format), unitId) + "#" + key);
    if (it == unitExtras_.end()) return std::nullopt;
    return it->second;
}

void SimAdMediation::CreateBanner(const std::string& unitId, BannerPosition position) {
    SimulationCore::Current().Record(
        kService, "CreateBanner",
        {unitId, position == BannerPosition::BottomCenter ? "bottom" : "top"});
    // Only the position is assigned, so creating a banner again keeps its colour and visibility.
    banners_[unitId].position = position;
}

void SimAdMediation::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                             const std::string& value) {
    SimulationCore::Current().Record(kService, "SetBannerExtraParameter", {unitId, key, value});
    unitExtras_["Banner/" + unitId + "#" + key] = value;
}

void SimAdMediation::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    SimulationCore::Current().Record(kService, "SetBannerBackgroundColor", {unitId});
    banners_[unitId].background = color;
    // The colour is kept per unit here, but the screen is given it without a unit id.
    AdScreen::Current().SetBannerColor(color);
}

// Loading only raises a notice; whether the banner is seen depends on ShowBanner and HideBanner.
void SimAdMediation::LoadBanner(const std::string& unitId, const Object* owner) {
    SimulationCore::Current().Request(
        kService, "LoadBanner", {unitId}, owner, RequestKind::Fill,
        [this, unitId](const SimAnswer& a) {
            AdInfo info;
            info.adUnitId = unitId;
            info.format = "BANNER";
            if (a.ok)
                banner.loaded.Raise(unitId, info);
            else
                banner.loadFailed.Raise(unitId, AdErrorInfo{a.code, a.text});
        });
}

void SimAdMediation::ShowBanner(const std::string& unitId) {
    SimulationCore::Current().Record(kService, "ShowBanner", {unitId});
    banners_[unitId].visible = true;
    AdScreen::Current().SetBanner(unitId, true);
}

void SimAdMediation::HideBanner(const std::string& unitId) {
    SimulationCore::Current().Record(kService, "HideBanner", {unitId});
    banners_[unitId].visible = false;
    AdScreen::Current().SetBanner(unitId, false);
}

// Uses find because operator[] would add an entry, and bannerCreated reports a unit as created
// once it has one. An unknown unit counts as not visible.
bool SimAdMediation::bannerVisible(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it != banners_.end() && it->second.visible;
}

}  // namespace engine
