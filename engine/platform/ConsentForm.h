#pragma once
// The consent-form service: the stored consent information, its update, and the form shown when
// it is required. Answers come on the main thread on a later frame.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentForm {
public:
    using Done = std::function<void(std::optional<FormError>)>;

    virtual ~ConsentForm() = default;
    static ConsentForm& Current();

    virtual void Reset() = 0;
    virtual void Update(bool underAgeOfConsent, const Object* owner, Done done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(const Object* owner, Done done) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace engine
