/*
 * Turns switch and button events into calls on the audio and localization services, which hold the
 * real state; the one thing kept between calls is the caller's language list. Wire connects a
 * page's controls to its own handlers, and those are expected to call the value-changed and
 * language functions with the page's click sound. ReadSwitches goes the other way and copies the
 * mute state into the switches.
 */
#include "game/pages/SoundAndLanguageControls.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "game/core/EditorReference.h"
#include "game/core/ServiceLocator.h"
#include "game/pages/PageActions.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/services/LocalizableLanguages.h"

namespace SoundAndLanguageControls {

namespace {
std::shared_ptr<IAudioService> Audio() {
    return ServiceLocator::Get<IAudioService>();
}
}  // namespace

void OnSfxValueChanged(bool isOn, const std::string& clickSound) {
    if (isOn) {
        Audio()->Play(clickSound, AudioType::Sfx);
        Audio()->Unmute(AudioType::Sfx);
    } else {
        Audio()->Mute(AudioType::Sfx);
    }
}

void OnMusicValueChanged(bool isOn, const std::string& clickSound) {
    Audio()->Play(clickSound, AudioType::Sfx);
    if (isOn)
        Audio()->Unmute(AudioType::Music);
    else
        Audio()->Mute(AudioType::Music);
}

void OnLanguageClicked(const std::string& clickSound, std::vector<std::string>& languageList) {
    Audio()->Play(clickSound, AudioType::Sfx);
    // Filled only when empty, so a list the page already holds decides both which languages are
    // offered and their order.
    if (languageList.empty())
        languageList.assign(LocalizableLanguages::LanguageList.begin(),
                            LocalizableLanguages::LanguageList.end());
    auto localization = ServiceLocator::Get<ILocalizationService>();
    // The match is by text, so the entries must be spelled exactly as ToString writes the
    // language.
    const std::string current(engine::ToString(localization->GetCurrentLanguage()));
    auto it = std::find(languageList.begin(), languageList.end(), current);
    // This also covers a list that is still empty, which would otherwise make the remainder below
    // divide by zero.
    if (it == languageList.end()) return;
    // With three languages, index 1 gives (1 + 1) % 3 = 2, and the last, index 2, gives 3 % 3 = 0,
    // back to the first.
    const size_t next = (static_cast<size_t>(it - languageList.begin()) + 1) % languageList.size();
    localization->ChangeLanguage(languageList[next]);
}

void ReadSwitches(engine::Toggle* sfxToggle, engine::Toggle* musicToggle) {
    if (sfxToggle) sfxToggle->SetIsOn(!Audio()->IsMuted(AudioType::Sfx));
    if (musicToggle) musicToggle->SetIsOn(!Audio()->IsMuted(AudioType::Music));
}

std::string VersionText() {
    return "Version " + engine::Application::version();
}

void Wire(const engine::Component& page, const engine::Ref<engine::Toggle>& sfxToggle,
          const engine::Ref<engine::Toggle>& musicToggle,
          const engine::Ref<engine::Button>& languageButton,
          const engine::Ref<engine::Text>& versionText, Handlers handlers) {
    if (CheckReference(page, sfxToggle.alive(), "sfxToggle"))
        sfxToggle->onValueChanged.AddListener(std::move(handlers.sfx), &page);
    if (CheckReference(page, musicToggle.alive(), "musicToggle"))
        musicToggle->onValueChanged.AddListener(std::move(handlers.music), &page);
    PageActions::OnClick(page, languageButton, "languageButton", std::move(handlers.language));
    if (CheckReference(page, versionText.alive(), "versionText"))
        versionText->SetText(VersionText());
}

}  // namespace SoundAndLanguageControls
