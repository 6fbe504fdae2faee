#pragma once
// One day of the login gift's row: its header ("Day 3"), its gifts, and the marks of its state
// (taken, claimable now, claimable tomorrow).

#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/pages/CurrencyGift.h"

class UIDailyGiftCell : public engine::Behaviour {
public:
    engine::Ref<engine::Button> receiveButton;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::GameObject> tomorrowTag;
    engine::Ref<engine::GameObject> receivedBg;
    engine::Ref<engine::GameObject> receivedIcon;
    engine::Ref<engine::GameObject> outline;
    std::vector<CurrencyGift> gifts;

    // Every gift's amount text.
    void Initialize();
    // Taken or not; the outline goes either way.
    void ChangeStatus(bool isReceived);
    void SetActiveReceivedGameObjects(bool active);
    void SetActiveTomorrowTag(bool active);
    void SetActiveOutline(bool active);
    void SetInteractableReceiveButton(bool interactable);
    void SetHeaderText(const std::string& text);
    const std::vector<CurrencyGift>& GetGifts() const { return gifts; }
    // Gifts of a currency the game does not keep are dropped: paying them could only fail.
    std::vector<CurrencyGift>& MutableGifts() { return gifts; }

    KW_REFLECT(UIDailyGiftCell, engine::Behaviour, receiveButton, headerText, tomorrowTag,
               receivedBg, receivedIcon, outline, gifts)
};
