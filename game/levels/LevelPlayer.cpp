/*
 * Drives one level through its node tree and its hint: Init prepares both and then listens for
 * language changes, and Play runs the tree. Both coroutines take their token from one source,
 * which Cancel and destruction cancel. A language change comes back through UpdateHint, which
 * passes the localized text to SetHint.
 */
#include "game/levels/LevelPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Format.h"
#include "game/core/ServiceLocator.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/ListHint.h"
#include "game/services/ILocalizationService.h"

std::string LevelPlayer::LevelName() const {
    if (!id.empty()) return "Level " + id;
    // The name is read only while there is a live object, so an error message can still be built
    // for a destroyed player.
    bool named = HasGameObject() && !IsDestroyed();
    return "Level object " + (named ? gameObject()->name : std::string("(destroyed)"));
}

Hint& LevelPlayer::RequireHint() const {
    if (Hint* h = hint.get_or_null()) return *h;
    throw engine::MissingReferenceException(LevelName() + ": the LevelPlayer has no hint set");
}

Node& LevelPlayer::RequireRoot() const {
    if (Node* n = root.get_or_null()) return *n;
    throw engine::MissingReferenceException(LevelName() + ": the LevelPlayer has no root node set");
}

engine::Task<> LevelPlayer::Init() {
    // Both are checked before anything starts, so a broken level fails as a whole.
    Node& tree = RequireRoot();
    RequireHint();
    co_await tree.Init(source.Token());
    // Looked up again because the reference may have emptied while the tree was initialising.
    RequireHint().Init();

    auto localization = ServiceLocator::Get<ILocalizationService>();
    // Drops the subscription of an earlier Init, so that a language change does not call
    // UpdateHint twice.
    Unsubscribe();
    languageSubscription_ = localization->OnLanguageChanged().Add([this] { UpdateHint(); }, this);
    localization_ = localization;
}

engine::Task<> LevelPlayer::Play() {
    co_await RequireRoot().Run(source.Token());
}

void LevelPlayer::Cancel() {
    source.Cancel();
}

void LevelPlayer::GetHint() {
    RequireHint().GetNextHint();
}

void LevelPlayer::GetAnswer() {
    RequireHint().GetAnswer();
}

void LevelPlayer::UpdateHint() {
    RequireHint();
    SetHint(ServiceLocator::Get<ILocalizationService>()->Localize(
        engine::Format(LevelDescription::HintKey, id)));
}

void LevelPlayer::SetHint(const std::string& content) {
    Hint& h = RequireHint();
    if (auto* list = dynamic_cast<ListHint*>(&h)) list->hintText = content;
    h.Init();
}

void LevelPlayer::Unsubscribe() {
    // The lock fails when nothing was subscribed or the service is gone, and there is then nothing
    // to remove. The reset makes a repeated call harmless.
    if (auto localization = localization_.lock())
        localization->OnLanguageChanged().Remove(languageSubscription_);
    localization_.reset();
}

void LevelPlayer::OnDestroy() {
    // From the service it subscribed to, not a fresh lookup: destruction must not fail when the
    // services have already gone.
    Unsubscribe();
    source.Cancel();
}
