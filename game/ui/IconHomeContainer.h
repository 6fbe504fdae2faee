#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"

// The level icons, each sprite named like the level id it belongs to.
class IconHomeContainer : public engine::DataAsset {
public:
    std::shared_ptr<engine::Sprite> defaultIcon;
    std::vector<std::shared_ptr<engine::Sprite>> icons;

    // The first icon named exactly `iconName`, else the default icon.
    std::shared_ptr<engine::Sprite> GetIcon(const std::string& iconName) const;

    KW_REFLECT(IconHomeContainer, engine::DataAsset, defaultIcon, icons)
};

// Shows the icon of level `id` on a page's image; a page whose scene lacks the icons or the image
// logs it and shows nothing.
void ShowLevelIcon(const engine::Component& page, const std::shared_ptr<IconHomeContainer>& icons,
                   const engine::Ref<engine::Image>& image, const std::string& id);
