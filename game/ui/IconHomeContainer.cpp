/*
 * Looks up a level's icon by sprite name, skipping empty entries, and puts it on a page's image.
 * With neither a match nor a default icon set, GetIcon returns null.
 */
#include "game/ui/IconHomeContainer.h"

#include "game/core/EditorReference.h"

std::shared_ptr<engine::Sprite> IconHomeContainer::GetIcon(const std::string& iconName) const {
    for (const auto& icon : icons)
        if (icon && icon->name == iconName) return icon;
    return defaultIcon;
}

void ShowLevelIcon(const engine::Component& page, const std::shared_ptr<IconHomeContainer>& icons,
                   const engine::Ref<engine::Image>& image, const std::string& id) {
    if (!CheckReference(page, icons != nullptr, "icons")) return;
    if (CheckReference(page, image.alive(), "icon")) image->sprite = icons->GetIcon(id);
}
