/*
 * Turns the row by tweening the content and then reordering its children. MoveNext and MovePrev
 * hand an index beside the middle to CenterOnItem, which waits for the tween; if it finished,
 * ArrangeItem rotates the sibling order, RebuildLayout places the items anew and the content snaps
 * back. Validate is a separate check that no move makes for itself.
 */
#include "game/mechanics/CenterScrollViewItem.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/WaitForTween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"

engine::RectTransform& CenterScrollViewItem::Content() const {
    return *scrollRect->content;
}

int CenterScrollViewItem::ChildCount() const {
    return Content().childCount();
}

engine::Task<> CenterScrollViewItem::MoveNext() {
    // With 5 items the middle is 5 / 2 = 2 and the next is 3. With 2 items the next would be index
    // 2, past the end, hence the minimum of three.
    return CenterOnItem(ChildCount() / 2 + 1);
}

engine::Task<> CenterScrollViewItem::MovePrev() {
    return CenterOnItem(ChildCount() / 2 - 1);
}

engine::Vector2 CenterScrollViewItem::GetLocalPositionWithContent(int index) const {
    engine::Transform* child = Content().GetChild(index);
    if (!engine::RectTransform::Of(*child->gameObject())) return {0, 0};
    // A scroll view without its own viewport shows its content through itself.
    const engine::Transform& view = scrollRect->viewport
                                        ? static_cast<engine::Transform&>(*scrollRect->viewport)
                                        : *scrollRect->transform();
    const engine::Vector3 local = view.InverseTransformPoint(child->position());
    return {local.x, local.y};
}

engine::Vector2 CenterScrollViewItem::GetItemPosition(int index) const {
    // Content at x = -100 with the child at 250 in the viewport's frame gives -350: shifting the
    // content by -250 brings the child to 0, given equal scales.
    return Content().anchoredPosition() - GetLocalPositionWithContent(index);
}

engine::Task<> CenterScrollViewItem::CenterOnItem(int index) {
    if (!scrollRect) co_return;
    moveTween.Kill();
    const int diff = GetDiffWithCenter(index);
    // The wrap below uses the local diff, since a newer move may overwrite this field during the
    // wait.
    diffWithCenter = diff;
    const engine::Vector2 target = GetItemPosition(index);
    engine::RectTransform& content = Content();
    // Shared with the handler, so the flag stays valid whichever of the tween and this coroutine
    // goes first.
    auto completed = std::make_shared<bool>(false);
    moveTween = engine::TweenAnchoredPosition(
                    content, target, scrollDurationPerDiff * static_cast<float>(std::abs(diff)))
                    .SetOwner(this);
    moveTween.AddCompleteHandler([completed] { *completed = true; });
    co_await engine::WaitForTween(moveTween);
    // A move cut short by a newer one (or a kill) never reached its item: no wrap.
    if (!*completed) co_return;
    ArrangeItem(diff);
    RebuildLayout();
    // Back by one item in the content's own anchored coordinates, so the snap holds whatever the
    // canvas scales the content by.
    const engine::Vector2 centred = GetItemPosition(ChildCount() / 2);
    engine::Vector2 at = content.anchoredPosition();
    // Only x is corrected, and only after the layout has run: before that the items' positions do
    // not match their new order.
    at.x = centred.x;
    content.SetAnchoredPosition(at);
}

void CenterScrollViewItem::ArrangeItem(int diff) {
    engine::RectTransform& content = Content();
    const int n = content.childCount();
    if (n == 0) return;
    childIndices.clear();
    childRects.assign(static_cast<size_t>(n), {});
    for (int i = 0; i < n; ++i) {
        // With n = 5 and diff = 1, child 3 goes to 2, the middle, and child 0 wraps to 4. Adding n
        // before the second remainder is needed because -1 % 5 is -1 in C++.
        const int p = ((i - diff) % n + n) % n;
        childIndices[p] = i;
        childRects[static_cast<size_t>(i)] =
            engine::RectTransform::Of(*content.GetChild(i)->gameObject());
    }
    // Reordering waits until every reference is collected, as it changes what GetChild(i) returns.
    // Going upwards, each item comes from index p or later, so the places already filled stay put.
    for (int p = 0; p < n; ++p)
        childRects[static_cast<size_t>(childIndices[p])]->SetSiblingIndex(p);
}

void CenterScrollViewItem::RebuildLayout() {
    if (auto* layout = Content().gameObject()->GetComponent<engine::LayoutGroup>())
        layout->SetLayout();
}

int CenterScrollViewItem::IdOfName(const std::string& name) {
    const size_t first = name.find('_');
    if (first != std::string::npos) {
        const size_t second = name.find('_', first + 1);
        const std::string field = name.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        int id = 0;
        // from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
        const char* begin = field.data() + (field.size() > 1 && field[0] == '+' ? 1 : 0);
        const char* end = field.data() + field.size();
        auto [ptr, ec] = std::from_chars(begin, end, id);
        // The whole field must be a number that fits an int: Item_3_b gives 3, while Item_3a,
        // Item_ and an overflowing number fall through to the throw.
        if (ec == std::errc() && ptr == end && begin != end) return id;
    }
    throw std::invalid_argument("the carousel item '" + name +
                                "' has no id: its name needs a whole number after its first '_'");
}

int CenterScrollViewItem::GetIdOfCenter() const {
    return IdOfName(Content().GetChild(ChildCount() / 2)->gameObject()->name);
}

void CenterScrollViewItem::Validate() const {
    const std::string where = "carousel '" + gameObject()->name + "'";
    if (!scrollRect) throw std::invalid_argument(where + " has no scroll view");
    const int n = ChildCount();
    if (n < kMinItems)
        throw std::invalid_argument(where + " has " + std::to_string(n) + " items; it needs " +
                                    std::to_string(kMinItems) + " or more to turn both ways");
    for (int i = 0; i < n; ++i) {
        try {
            // The id is dropped; only the throw matters, and it is rethrown with the carousel's
            // name in front.
            IdOfName(Content().GetChild(i)->gameObject()->name);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(where + ": " + e.what());
        }
    }
}
