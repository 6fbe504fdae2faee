/*
 * Pairs one language with one clip, so that a sound's recordings can be kept as a list and
 * searched by language.
 */
#pragma once

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "game/services/LanguageNames.h"

// One language's recording of a localized sound.
struct AudioClipWithLanguage {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::shared_ptr<engine::AudioClip> audioClip;
    KW_STRUCT(AudioClipWithLanguage, language, audioClip)
};
