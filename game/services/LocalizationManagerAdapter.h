#pragma once
// ILocalizationService over the process-wide localization table. Every language set of the
// table is passed on as OnLanguageChanged while the adapter lives.

#include "game/services/ILocalizationService.h"

class LocalizationManagerAdapter : public ILocalizationService {
public:
    LocalizationManagerAdapter();
    ~LocalizationManagerAdapter() override;
    LocalizationManagerAdapter(const LocalizationManagerAdapter&) = delete;
    LocalizationManagerAdapter& operator=(const LocalizationManagerAdapter&) = delete;

    Event<>& OnLanguageChanged() override { return onLanguageChanged_; }
    void ChangeLanguage(engine::SystemLanguage language) override;
    void ChangeLanguage(const std::string& language) override;
    engine::SystemLanguage GetCurrentLanguage() override;
    std::string Localize(const std::string& key) override;

private:
    Event<> onLanguageChanged_;
    int subscription_;
};
