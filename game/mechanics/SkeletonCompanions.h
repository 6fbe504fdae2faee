#pragma once
// Scene helpers of the skeleton nodes: a row of skeletons with a current position, a list of
// skin names combined into the one skin a skeleton wears, and a setter of a skin on the row's
// current skeleton for the level's wired events.

#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The position model of the other item rows: back to `startIndex` at every enabling,
// IncreaseIndex held inside the row, reading a position the row lacks fails with
// std::out_of_range.
class SpineAnimList : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SkeletonAnimation>> anims;
    int startIndex = 0;
    int index = 0;

    void OnEnable() override { index = startIndex; }

    engine::SkeletonAnimation& GetCurrentAnim() const;
    void IncreaseIndex(int step);
    void EnableCurrentAnim();
    void DisableCurrentAnim();

    KW_REFLECT(SpineAnimList, engine::Behaviour, anims, startIndex, index, IncreaseIndex,
               EnableCurrentAnim, DisableCurrentAnim)
};

// Each enabling appends the name of the skin worn then (a skeleton wearing none appends nothing
// and warns). Apply empties the worn skin, fills it with the listed skins in order and shows
// the setup pose; with no skin worn it wears a new one made of the listed skins alone. The
// skins are the skeleton's own copies, so the data stays as loaded.
class SkinStorage : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<std::string> skinNames;

    void OnEnable() override;

    // Appends the name unless already held.
    void AddSkin(const std::string& skinName);
    // Takes out the first occurrence, if any.
    void RemoveSkin(const std::string& skinName);
    // A name the skeleton lacks fails with std::invalid_argument, the worn skin filled as far as
    // the names before it.
    void Apply();
    void AddAndApplySkin(const std::string& skinName);
    void RemoveAndApplySkin(const std::string& skinName);

    KW_REFLECT(SkinStorage, engine::Behaviour, skeletonAnimation, skinNames, AddSkin, RemoveSkin,
               Apply, AddAndApplySkin, RemoveAndApplySkin)
};

class SpineAnimListSkinSetter : public engine::Behaviour {
public:
    engine::Ref<SpineAnimList> spineAnimList;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // offered in the editor only
    std::string skinName;

    // Wears `skinName` on the row's current skeleton and resets every slot to the setup pose.
    void SetSkin();

    KW_REFLECT(SpineAnimListSkinSetter, engine::Behaviour, spineAnimList, skeletonAnimation,
               skinName, SetSkin)
};
