/*
 * Keeps the player's consent choice as a flag in memory and a matching text in the phone's
 * preferences. A call to show the form takes one of two routes: a panel on the advert screen, or a
 * request to SimulationCore whose answer text stands for the choice. Both routes store a new
 * choice through Answer before they call done, which gets nullopt on success and a FormError when
 * the answer failed.
 */
#include "engine/platform/SimConsentForm.h"

#include <stdexcept>

#include "engine/platform/AdScreen.h"
#include "engine/platform/PhonePreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "consent";
}

ConsentForm& ConsentForm::Current() {
    return Engine::Current().Get<PlatformServices>().consent();
}

SimConsentForm& SimConsentForm::Current() {
    auto* sim = dynamic_cast<SimConsentForm*>(&ConsentForm::Current());
    if (!sim) throw std::logic_error("the consent-form service installed is not the simulated one");
    return *sim;
}

// Clears the flag and the stored text together, so the form is required again. An override set
// through SetCanRequestAds stays in force.
void SimConsentForm::Reset() {
    SimulationCore::Current().Record(kService, "Reset");
    answered_ = false;
    PhonePreferences::Current().DeleteKey(kConsentKey);
}

void SimConsentForm::Update(bool underAgeOfConsent, const Object* owner, Done done) {
    SimulationCore::Current().Request(kService, "Update", {underAgeOfConsent ? "true" : "false"},
                                      owner, RequestKind::Always,
                                      [done = std::move(done)](const SimAnswer& a) {
                                          if (!done) return;
                                          if (a.ok)
                                              done(std::nullopt);
                                          else
                                              done(FormError{a.code, a.text});
                                      });
}

// Declining counts as answered too: without an override, CanRequestAds turns true after either
// choice, and only the stored text tells them apart.
void SimConsentForm::Answer(bool accept) {
    answered_ = true;
    PhonePreferences::Current().SetString(kConsentKey, accept ? kAccepted : kDeclined);
}

void SimConsentForm::LoadAndShowConsentFormIfRequired(const Object* owner, Done done) {
    auto& core = SimulationCore::Current();
    auto& screen = AdScreen::Current();
    if (!answered_ && core.policy() == AnswerPolicy::Automatic && screen.interactive()) {
        core.Record(kService, "LoadAndShowConsentFormIfRequired");
        OwnerRef ref(owner);
        AdPanel panel;
        panel.kind = PanelKind::Consent;
        panel.finish = [this, ref, owner, done = std::move(done)](bool accept) {
            // Stored before done is queued, so done already finds the form answered.
            Answer(accept);
            SimulationCore::Current().Deliver(ref.alive() ? owner : nullptr, [done] {
                if (done) done(std::nullopt);
            });
        };
        screen.Open(std::move(panel));
        return;
    }
    // Fixed at call time: a form answered before this call keeps its stored choice, even if the
    // answer's text is "decline".
    const bool required = !answered_;
    core.Request(kService, "LoadAndShowConsentFormIfRequired", {}, owner, RequestKind::Always,
                 [this, required, done = std::move(done)](const SimAnswer& a) {
                     if (!a.ok) {
                         if (done) done(FormError{a.code, a.text});
                         return;
                     }
                     // Only the exact text "decline" refuses; other texts accept. A failed answer
                     // has returned above, leaving the form unanswered.
                     if (required) Answer(a.text != "decline");
                     if (done) done(std::nullopt);
                 });
}

}  // namespace engine
