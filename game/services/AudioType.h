#pragma once

#include "engine/data/EnumNames.h"

// The three kinds of sound, each with its own pool of players and its own volume.
enum class AudioType { Sfx = 0, Music = 1, Voices = 2 };
ENGINE_ENUM_NAMES(AudioType, Sfx, Music, Voices)
