/*
 * Setters that push one piece of a day's state into the scene objects, each skipping a reference
 * left unset, so a cell may lack some of its parts. The cell does not work out its own state; the
 * caller does.
 */
#include "game/pages/UIDailyGiftCell.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get_or_null()) o->SetActive(active);
}
}  // namespace

void UIDailyGiftCell::Initialize() {
    for (const CurrencyGift& gift : gifts) gift.UpdateAmountText();
}

void UIDailyGiftCell::ChangeStatus(bool isReceived) {
    SetActiveReceivedGameObjects(isReceived);
    // A caller that wants the outline on must switch it on after ChangeStatus, not before.
    SetActiveOutline(false);
}

void UIDailyGiftCell::SetActiveReceivedGameObjects(bool active) {
    SetActive(receivedBg, active);
    SetActive(receivedIcon, active);
}

void UIDailyGiftCell::SetActiveTomorrowTag(bool active) {
    SetActive(tomorrowTag, active);
}

void UIDailyGiftCell::SetActiveOutline(bool active) {
    SetActive(outline, active);
}

void UIDailyGiftCell::SetInteractableReceiveButton(bool interactable) {
    if (auto* b = receiveButton.get_or_null()) b->interactable = interactable;
}

void UIDailyGiftCell::SetHeaderText(const std::string& text) {
    if (auto* t = headerText.get_or_null()) t->SetText(text);
}
