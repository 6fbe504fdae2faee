/*
 * Hands the service, variable, set and event classes to the type registry, one Register call for
 * each class. The includes are needed because each call is a template instantiated with the class
 * itself, so a forward declaration would not generally do.
 */
#include "game/core/ServiceTypes.h"

#include "game/core/AdvancedAudioService.h"
#include "game/core/AudioContainer.h"
#include "game/core/AudioManagerAutoInit.h"
#include "game/core/AudioPlayer.h"
#include "game/core/AutoInitLocalization.h"
#include "game/core/FloatVariable.h"
#include "game/core/GameEvent.h"
#include "game/core/GameEventListener.h"
#include "game/core/GameEventRaiser.h"
#include "game/core/IntVariable.h"
#include "game/core/LocalizationAsset.h"
#include "game/core/LocalizationSettings.h"
#include "game/core/LocalizeTextMeshPro.h"
#include "game/core/StringVariable.h"
#include "game/core/TMPFloatVariableBinding.h"
#include "game/core/TransformSet.h"
#include "game/core/UIProgressBarIntVariableBinding.h"

// Works on the registry it is given, so a caller can fill one of its own instead of the shared
// default. A class added to this group needs both its include and its own line here.
void RegisterServiceTypes(engine::TypeRegistry& registry) {
    registry.Register<LocalizationAsset>();
    registry.Register<LocalizationSettings>();
    registry.Register<AutoInitLocalization>();
    registry.Register<LocalizeTextMeshPro>();
    registry.Register<AudioContainer>();
    registry.Register<AudioPlayer>();
    registry.Register<AdvancedAudioService>();
    registry.Register<AudioManagerAutoInit>();
    registry.Register<IntVariable>();
    registry.Register<FloatVariable>();
    registry.Register<StringVariable>();
    // The concrete set is registered, not RuntimeSet, which is a template and has no single type
    // to register.
    registry.Register<TransformSet>();
    registry.Register<GameEvent>();
    registry.Register<GameEventListener>();
    registry.Register<GameEventRaiser>();
    registry.Register<TMPFloatVariableBinding>();
    registry.Register<UIProgressBarIntVariableBinding>();
}
