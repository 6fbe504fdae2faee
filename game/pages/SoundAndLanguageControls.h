#pragma once
// The sound-effect and music switches, the language button and the version line, as the pause
// page and the settings page both offer them; each page passes its own click sound.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace SoundAndLanguageControls {

// On: the click, then sound effects and voices audible. Off: muted, without a click.
void OnSfxValueChanged(bool isOn, const std::string& clickSound);
// The click, then music audible or muted.
void OnMusicValueChanged(bool isOn, const std::string& clickSound);
// The click, then the language after the current one in `languageList` (filled with the
// offered languages on first use), the first after the last. A current language outside the
// list changes nothing.
void OnLanguageClicked(const std::string& clickSound, std::vector<std::string>& languageList);
// Each switch on exactly when its sound is not muted. A switch that changes notifies its
// handler, which applies the state already in force.
void ReadSwitches(engine::Toggle* sfxToggle, engine::Toggle* musicToggle);
// "Version " and the build's version.
std::string VersionText();

// The page's handlers of the four controls.
struct Handlers {
    std::function<void(bool)> sfx;
    std::function<void(bool)> music;
    std::function<void()> language;
};
// Wires the switches and the language button to the page's handlers while the page lives and
// writes the version text; a control the scene left unset is logged as the page's missing field.
void Wire(const engine::Component& page, const engine::Ref<engine::Toggle>& sfxToggle,
          const engine::Ref<engine::Toggle>& musicToggle,
          const engine::Ref<engine::Button>& languageButton,
          const engine::Ref<engine::Text>& versionText, Handlers handlers);

}  // namespace SoundAndLanguageControls
