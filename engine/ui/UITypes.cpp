/*
 * Registers the interface components with the given registry, one call per type. A new component
 * that files are to name needs its own line in the list.
 */
#include "engine/ui/UITypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The list holds the components themselves. Graphic, Selectable and LayoutGroup, the common types
// the interface system works with, get no entry of their own here.
void RegisterUITypes(TypeRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<CanvasScaler>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Mask>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<InputField>();
    registry.Register<ScrollRect>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<GridLayoutGroup>();
    registry.Register<ContentSizeFitter>();
}

}  // namespace engine
