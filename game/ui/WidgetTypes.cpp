/*
 * Hands fourteen component types to the registry the caller passes in, with one Register call for
 * each. Nothing is kept here, so the registry argument is all that changes. Each type is named as
 * a template argument, which is why its header is included above; a new widget needs both its
 * include and its line in the function.
 */
#include "game/ui/WidgetTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/CameraScaler.h"
#include "game/ui/CountItemAndSetProgressBar.h"
#include "game/ui/HintButton.h"
#include "game/ui/IconHomeContainer.h"
#include "game/ui/LoopBg.h"
#include "game/ui/OnBeginDragScrollViewTweenKiller.h"
#include "game/ui/OnToggleChangeValue.h"
#include "game/ui/TMPFloatVariableBinding.h"
#include "game/ui/TweenRotation.h"
#include "game/ui/TweenScale.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerAutoInitializer.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIProgressBarIntVariableBinding.h"

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
    registry.Register<UIManager>();
    registry.Register<UIManagerAutoInitializer>();
    registry.Register<UIProgressBar>();
    registry.Register<CountItemAndSetProgressBar>();
    registry.Register<HintButton>();
    registry.Register<LoopBg>();
    registry.Register<TweenRotation>();
    registry.Register<TweenScale>();
    registry.Register<OnToggleChangeValue>();
    registry.Register<OnBeginDragScrollViewTweenKiller>();
    registry.Register<CameraScaler>();
    registry.Register<IconHomeContainer>();
    registry.Register<TMPFloatVariableBinding>();
    // Its KW_REFLECT list covers intVariable, progressBar and maxValue, but not the two private
    // subscription fields.
    registry.Register<UIProgressBarIntVariableBinding>();
}
