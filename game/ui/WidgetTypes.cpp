#include "game/ui/WidgetTypes.h"

#include "game/ui/CameraScaler.h"
#include "game/ui/HintButton.h"
#include "game/ui/LoopBg.h"
#include "game/ui/OnBeginDragScrollViewTweenKiller.h"
#include "game/ui/OnToggleChangeValue.h"
#include "game/ui/TweenRotation.h"
#include "game/ui/TweenScale.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerAutoInitializer.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIText.h"

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
    registry.Register<UIManager>();
    registry.Register<UIManagerAutoInitializer>();
    registry.Register<UIText>();
    registry.Register<UIProgressBar>();
    registry.Register<HintButton>();
    registry.Register<LoopBg>();
    registry.Register<TweenRotation>();
    registry.Register<TweenScale>();
    registry.Register<OnToggleChangeValue>();
    registry.Register<OnBeginDragScrollViewTweenKiller>();
    registry.Register<CameraScaler>();
}
