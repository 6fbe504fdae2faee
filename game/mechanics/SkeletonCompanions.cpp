/*
 * Backs the scene components that the skeleton nodes and wired events work through. The row turns
 * its index into a skeleton by one checked lookup, shared by the enabling, disabling and
 * skin-setting calls. The skin storage separates editing its name list from showing it: a changed
 * list has no visible effect until Apply rebuilds the worn skin.
 */
#include "game/mechanics/SkeletonCompanions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/mechanics/ItemLists.h"

engine::SkeletonAnimation& SpineAnimList::GetCurrentAnim() const {
    detail::CheckItemIndex(*this, index, static_cast<int>(anims.size()));
    return *anims[static_cast<size_t>(index)];
}

// Moves the index alone. To swap the visible skeleton, disable the current one before stepping and
// enable the new one after.
void SpineAnimList::IncreaseIndex(int step) {
    index = detail::SteppedIndex(index, step, static_cast<int>(anims.size()));
}

void SpineAnimList::EnableCurrentAnim() {
    GetCurrentAnim().gameObject()->SetActive(true);
}

void SpineAnimList::DisableCurrentAnim() {
    GetCurrentAnim().gameObject()->SetActive(false);
}

void SkinStorage::OnEnable() {
    const engine::Skin* worn = skeletonAnimation->skeleton().skin();
    if (!worn) {
        engine::Log::Warning("SkinStorage on " + gameObject()->name +
                             ": the skeleton wears no skin, so none is kept");
        return;
    }
    skinNames.push_back(worn->name());
}

void SkinStorage::AddSkin(const std::string& skinName) {
    if (std::find(skinNames.begin(), skinNames.end(), skinName) == skinNames.end())
        skinNames.push_back(skinName);
}

void SkinStorage::RemoveSkin(const std::string& skinName) {
    auto it = std::find(skinNames.begin(), skinNames.end(), skinName);
    if (it != skinNames.end()) skinNames.erase(it);
}

void SkinStorage::Apply() {
    engine::Skeleton& sk = skeletonAnimation->skeleton();
    engine::Skin* working = sk.skin();
    if (!working) {
        working = &sk.MakeSkin("");
        sk.SetSkin(working);
    }
    // Starting from empty is what makes a removal show: adding skins alone would leave the
    // attachments of a dropped name in place.
    working->Clear();
    for (const std::string& name : skinNames) {
        const engine::Skin* from = sk.FindSkin(name);
        if (!from) throw std::invalid_argument("Skin not found: " + name);
        working->AddSkin(*from);
    }
    sk.SetSkin(working);
    // Slots keep the attachments they already show until they are reset, so without this the old
    // look could remain.
    sk.SetSlotsToSetupPose();
}

void SkinStorage::AddAndApplySkin(const std::string& skinName) {
    AddSkin(skinName);
    Apply();
}

void SkinStorage::RemoveAndApplySkin(const std::string& skinName) {
    RemoveSkin(skinName);
    Apply();
}

void SpineAnimListSkinSetter::SetSkin() {
    engine::Skeleton& sk = spineAnimList->GetCurrentAnim().skeleton();
    sk.SetSkin(skinName);
    sk.SetSlotsToSetupPose();
}
