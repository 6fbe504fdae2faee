/*
 * Steps the item lists, applies the current entry to scene objects or a scroll view, and lets one
 * further node change the main camera's sorting axis. The nodes share state only through the list
 * they refer to: a step node moves its position, and a node that runs later reads the entry
 * afresh, so the order of the runs decides which item is acted on. Reading an entry throws
 * std::out_of_range at a position the row lacks; the snap uses the position alone and works from
 * the scroll content's child count.
 */
#include "game/mechanics/ItemListNodes.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "engine/ui/RectTransform.h"

engine::Task<> IncreaseIndexFromTransformList::OnRunning(engine::CancellationToken) {
    transforms->IncreaseIndex(step);
    co_return;
}

engine::Task<> IncreaseIndexRendererList::OnRunning(engine::CancellationToken) {
    rendererList->IncreaseIndex(step);
    co_return;
}

engine::Task<> DisableCurrentTransform::OnRunning(engine::CancellationToken) {
    // The list keeps its row and position, so the enabling node run at the same position switches
    // this same object back on.
    transforms->GetCurrentTransform().gameObject()->SetActive(false);
    co_return;
}

engine::Task<> EnableCurrentTransform::OnRunning(engine::CancellationToken) {
    transforms->GetCurrentTransform().gameObject()->SetActive(true);
    co_return;
}

engine::Task<> SetParentToCurrentTransform::OnRunning(engine::CancellationToken) {
    engine::Transform& current = transformsList->GetCurrentTransform();
    if (reverse)
        current.SetParent(source.get(), true);
    else
        source->SetParent(&current, true);
    co_return;
}

void SetPositionAtCurrentTransform::Set() {
    // The offset is added as it stands: it does not turn or scale with the current transform.
    source->SetPosition(transforms->GetCurrentTransform().position() + offset);
}

engine::Task<> SetPositionAtCurrentTransform::OnRunning(engine::CancellationToken) {
    Set();
    co_return;
}

engine::Task<> SetSortingOrderFollowCurrentRenderer::OnRunning(engine::CancellationToken) {
    // Copied once, so a later change of the renderer's order is not followed until the next run.
    target->sortingOrder = rendererList->GetCurrentRenderer().sortingOrder;
    co_return;
}

engine::Task<> MoveToCurrentTransform::OnRunning(engine::CancellationToken) {
    // Comes before the new tween is made, or two tweens would write the position of `source` at
    // once.
    moveTween.Kill();
    // Held as a value, so stepping the list during the move does not redirect it.
    const engine::Vector3 end = transformList->GetCurrentTransform().position();
    moveTween = engine::Tweens::Move(*source, end, moveDuration).SetEase(ease);
    co_await engine::WaitForTween(moveTween);
}

engine::Task<> SnapToCurrentTransform::OnRunning(engine::CancellationToken) {
    // Read before the flags are cleared, or the restore after the wait would write back false.
    const bool horizontal = scrollRect->horizontal;
    const bool vertical = scrollRect->vertical;
    if (disableScrollWhileSnapping) {
        scrollRect->horizontal = false;
        scrollRect->vertical = false;
    }
    co_await SnapToCurrentIndex(transformsList->GetCurrentIndex());
    scrollRect->horizontal = horizontal;
    scrollRect->vertical = vertical;
}

float SnapToCurrentTransform::PagePosition(int boxId, int childCount) {
    // With one page (or none) there is nowhere to go but the start: n - 1 would divide by 0.
    if (childCount < 2) return 0;
    // With 5 children and boxId 3: 100 / 4 = 25, / 100 = 0.25, * 3 = 0.75. Pages count from 0, so
    // page 4 gives 1, the far end. Reordering the arithmetic can change the last bits of the
    // result.
    return 100.0f / static_cast<float>(childCount - 1) / 100.0f * static_cast<float>(boxId);
}

engine::Task<> SnapToCurrentTransform::SnapToCurrentIndex(int boxId) {
    // Counted once as the snap begins; children added during the tween do not shift its end.
    const float end = PagePosition(boxId, scrollRect->content->childCount());
    engine::ScrollRect* scroll = scrollRect.get();
    snappingTween =
        engine::Tweens::To<float>(
            scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
            [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); }, end, duration)
            .SetEase(ease);
    co_await engine::WaitForTween(snappingTween);
}

engine::Task<> TransparencySortAxisSetter::OnRunning(engine::CancellationToken) {
    // Without a main camera nothing is recorded either, so a later run can still record the axis.
    if (engine::Camera* camera = engine::Camera::main()) {
        // Only the first run records: a later one would record this node's own axis.
        if (!recorded_) {
            // This also replaces an axis set in the level file.
            defaultAxis = camera->transparencySortAxis;
            recorded_ = true;
        }
        camera->transparencySortAxis = customAxis;
    }
    co_return;
}

void TransparencySortAxisSetter::OnDestroy() {
    if (!restoreOnDestroy) return;
    // A zero axis alone cannot tell "never recorded" from "recorded as zero", hence the flag: a
    // recorded zero is put back, an unrecorded one is ignored.
    const bool holdsAxis = recorded_ || defaultAxis != engine::Vector3::zero();
    engine::Camera* camera = engine::Camera::main();
    if (holdsAxis && camera) camera->transparencySortAxis = defaultAxis;
}
