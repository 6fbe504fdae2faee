/*
 * Writes the key's text on enable and again on each language notice. The service is held from
 * enable to disable, so the subscription is removed from the one that gave it.
 */
#include "game/services/LocalizeTextMeshPro.h"

#include "game/core/EditorReference.h"
#include "game/core/ServiceLocator.h"

void LocalizeTextMeshPro::OnEnable() {
    service_ = ServiceLocator::Get<ILocalizationService>();
    Refresh();
    subscription_ = service_->OnLanguageChanged().Add([this] { Refresh(); }, this);
}

void LocalizeTextMeshPro::OnDisable() {
    if (!service_) return;
    service_->OnLanguageChanged().Remove(subscription_);
    service_.reset();
}

void LocalizeTextMeshPro::Refresh() {
    if (CheckReference(*this, text.alive(), "text")) text->SetText(service_->Localize(id));
}
