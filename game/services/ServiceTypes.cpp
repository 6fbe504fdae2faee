/*
 * Hands the localization and sound classes to the type registry, data assets and scene behaviours
 * alike. Each class is named as a template argument, so a new one needs both its include and its
 * own line here. LocalizationString has no entry: LocalizationAsset holds it by value.
 */
#include "game/services/ServiceTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/AudioContainer.h"
#include "game/services/AudioManagerAutoInit.h"
#include "game/services/AudioPlayer.h"
#include "game/services/AutoInitLocalization.h"
#include "game/services/LocalizationAsset.h"
#include "game/services/LocalizationSettings.h"
#include "game/services/LocalizeTextMeshPro.h"

void RegisterServiceTypes(engine::TypeRegistry& registry) {
    registry.Register<LocalizationAsset>();
    registry.Register<LocalizationSettings>();
    registry.Register<AutoInitLocalization>();
    registry.Register<LocalizeTextMeshPro>();
    registry.Register<AudioContainer>();
    registry.Register<AudioPlayer>();
    registry.Register<AdvancedAudioService>();
    registry.Register<AudioManagerAutoInit>();
}
