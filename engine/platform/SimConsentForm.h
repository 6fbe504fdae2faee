#pragma once
// The simulated consent-form service. The form is required until answered; an accepted form
// writes an additional-consent text into the phone's preferences, a declined one a short text
// that carries no consent. In a window the form is a panel with accept and decline; headless (or
// automatic without a window) the policy accepts. By hand, the answer's text is "accept" or
// "decline".

#include "engine/platform/ConsentForm.h"

namespace engine {

class SimConsentForm : public ConsentForm {
public:
    static constexpr const char* kConsentKey = "IABTCF_AddtlConsent";
    static constexpr const char* kAccepted = "2~2878.1~dv.33";
    static constexpr const char* kDeclined = "1~";

    explicit SimConsentForm(Engine&) {}
    static SimConsentForm& Current();

    void Reset() override;
    void Update(bool underAgeOfConsent, const Object* owner, Done done) override;
    void LoadAndShowConsentFormIfRequired(const Object* owner, Done done) override;
    bool CanRequestAds() const override { return canRequestOverride_.value_or(answered_); }

    // Tests: what CanRequestAds answers, whatever the form did.
    void SetCanRequestAds(std::optional<bool> value) { canRequestOverride_ = value; }

private:
    void Answer(bool accept);
    bool answered_ = false;
    std::optional<bool> canRequestOverride_;
};

}  // namespace engine
