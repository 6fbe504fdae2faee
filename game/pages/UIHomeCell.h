#pragma once
// One level of the home grid: its icon, its title ("Level 3" in the current language), its state
// (locked, completed with its stars, the furthest reached, or simply open), a ribbon for special
// levels and a mark for hot ones. A tap on an open cell starts the level; one on a locked cell
// offers the unlock popup when the remote setting allows it.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ILocalizationService.h"

enum class UIHomeCellStatus { Locked = 0, Completed = 1, Incompleted = 2, None = 3 };

class UIHomeCell : public engine::Behaviour {
public:
    static constexpr const char* LocalizeIDLevel = "Level";
    static constexpr const char* ClickButtonSfxName = "ClickButton";
    static constexpr const char* TitleFormat = "{0} {1}";

    // Editor-set.
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    // Words inside the marks; the scene writes them.
    engine::Ref<engine::Text> incompleteText;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<engine::Text> specialText;
    engine::Ref<engine::Text> hotText;
    engine::Ref<engine::GameObject> overlayIcon;
    engine::Ref<engine::GameObject> lockedStatus;
    engine::Ref<engine::GameObject> completedStatus;
    engine::Ref<engine::GameObject> incompleteStatus;
    engine::Ref<engine::GameObject> specialRibbon;
    engine::Ref<engine::GameObject> hotGameObject;
    engine::Ref<engine::GameObject> stars;
    // The lit stars in order: star i is on when i is below the level's stars.
    std::vector<engine::Ref<engine::GameObject>> activeStars;

    // Run time: the level shown, its number in the play order (from 1), the state shown.
    engine::Fresh<std::string> id;
    engine::Fresh<int> order;
    engine::Fresh<UIHomeCellStatus> status;

    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
    // Exactly one mark (or none, for an open level) and the stars of a completed one.
    void SetStatus(UIHomeCellStatus value);
    void SetSpecialLevel(bool special);
    void SetHotLevel(bool hot);
    void SetStars(int numberStars);
    void UpdateTitle();
    void OnLocalizationChangedHandler() { UpdateTitle(); }
    void ClickPlayHandler();
    void SetId(const std::string& value) { id = value; }
    void SetOrder(int value) { order = value; }
    const std::string& GetId() const { return id; }

    void Awake() override;
    // Titles follow a language change while the cell is enabled.
    void OnEnable() override;
    void OnDisable() override;

    KW_REFLECT(UIHomeCell, engine::Behaviour, playButton, icon, title, incompleteText, lockedText,
               specialText, hotText, overlayIcon, lockedStatus, completedStatus, incompleteStatus,
               specialRibbon, hotGameObject, stars, activeStars)

private:
    void SetActive(const engine::Ref<engine::GameObject>& target, bool active, const char* field);

    // The service the title listens to, kept so the cell can let go of it even as the game ends.
    engine::Fresh<std::shared_ptr<ILocalizationService>> localization_;
    engine::Fresh<engine::ListenerId> languageSubscription_;
};
