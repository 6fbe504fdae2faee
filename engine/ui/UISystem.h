#pragma once
// The interface of one engine: its canvases, the elements that take taps and the layout groups.
// It answers which element is under a screen point (topmost first), drives the headless press
// model, takes the fingers of the touch input (UIPointerInput) and tells the touch input which
// points are over the interface, and lays out the canvases once a frame after LateUpdate.
//
// Press model: a control takes a press only when it is active in the hierarchy and enabled,
// interactable, under interactable canvas groups only and under enabled canvases only. A tap at a
// screen point goes to the topmost element hit (see Raycast), then up from it to the first object
// with a click handler; an element without one above it (a full-screen blocker) takes the tap
// and nothing happens.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class LayoutGroup;
class Selectable;
class UIPointerInput;

class UISystem : public EngineService {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    static UISystem& Current() { return Engine::Current().Get<UISystem>(); }

    // The elements under the point that take taps, topmost first: overlays above camera canvases,
    // then the higher canvas sorting order, then the later in hierarchy order (a later sibling
    // above an earlier one, a child above its parent). An element takes taps when it is active
    // and enabled, a raycast target, under enabled canvases, under groups that block raycasts,
    // and the point lies inside its rectangle and the masks that clip it.
    std::vector<Graphic*> RaycastAll(const Vector2& screen) const;
    Graphic* Raycast(const Vector2& screen) const;
    // The elements shown, in the order they are drawn (bottom first, the reverse of the raycast
    // order); masks and alpha are the drawer's business. The list lives until the next call.
    const std::vector<Graphic*>& DrawList() const;
    // Whether a screen point is over the interface (finger input asks it): over an element that
    // takes taps there and counts as interface for it (Graphic::countsAsOverInterface).
    bool IsPointerOverUI(const Vector2& screen) const;

    // Presses the control as a tap on it would; true when it took the press.
    static bool Press(Selectable& control);
    // True when the check of Press passes.
    static bool CanPress(const Selectable& control);
    // A tap at the point: true when a control took it.
    bool TapAt(const Vector2& screen);
    // A drag from one point to another in `steps` moves, each a frame apart when frames are
    // stepped between the calls of BeginDrag/DragTo/EndDrag; Drag does them all at once. True when
    // something under `from` took the drag.
    bool Drag(const Vector2& from, const Vector2& to, int steps = 1);
    bool BeginDrag(const Vector2& from);
    void DragTo(const Vector2& to);
    void EndDrag();
    bool isDragging() const { return dragTarget_.alive(); }
    // A mouse wheel turned `steps` over the point: the first object with a scroll handler, from
    // the element hit upwards, hears it. True when one did.
    bool ScrollAt(const Vector2& screen, const Vector2& steps);
    // The object at or above `go` whose click handler a tap there reaches; null for none.
    static GameObject* ClickTarget(GameObject* go);

    // The keyboard goes to the input field a click focused: typed characters, Backspace, Enter
    // (the end of editing). Nothing happens with no field focused, or one that cannot take a
    // press now (hidden, not interactable).
    void TypeText(const std::string& typed);
    void TypeBackspace();
    void TypeEnter();
    InputField* focusedField() const;
    // Called by the fields: one took the focus (the one before ends its editing), or let it go.
    void FieldFocused(InputField& field);
    void FieldUnfocused(const InputField& field);

    // Root canvases over the screen (those whose screen, camera, scaler or own values changed),
    // then the layout groups waiting for a layout (outer ones first). Nothing changed, nothing
    // is done.
    void RebuildLayouts();
    // The same for every canvas and every group.
    void RebuildAllLayouts();
    // Sizes and places a root canvas for its render mode and its scaler; nested canvases are
    // left alone.
    void PlaceRootCanvas(Canvas& canvas);
    // A group waits for the next layout (LayoutGroup::MarkForLayout).
    void LayoutPending(LayoutGroup* group);

    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Called by the components.
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(Graphic* g);
    void Remove(Graphic* g);
    void Add(LayoutGroup* g);
    void Remove(LayoutGroup* g);

private:
    bool Takes(const Graphic& g, const Vector2& screen) const;
    void PlaceIfChanged(Canvas& canvas);
    void LayOutPending();

    Engine& engine_;
    int hook_;
    std::unique_ptr<UIPointerInput> pointer_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<LayoutGroup*> layouts_;
    // Groups waiting for a layout. While one runs, `queue_` holds those still to come in it, a
    // heap on their place in the order (depth, then place in `layouts_`); a group marked at or
    // before the place reached waits for the next layout, as it would in a full pass.
    std::vector<LayoutGroup*> pending_;
    struct Queued {
        int depth;
        int slot;
        LayoutGroup* group;
    };
    std::vector<Queued> queue_;
    bool layingOut_ = false;
    Queued at_{};
    // The draw order kept between frames: every registered graphic, bottom first, with the
    // canvas keys it was sorted by. It is sorted again only when the set of graphics, the order
    // of the hierarchy or a key changed; a frame only picks out the graphics shown.
    struct DrawEntry {
        Graphic* g;
        bool overlay;
        int order;
    };
    mutable std::vector<DrawEntry> drawOrder_;
    mutable std::vector<Graphic*> drawn_;
    mutable bool drawStale_ = true;
    mutable uint64_t drawHierarchy_ = 0;
    // What the last pick of the graphics shown stands on: the activity version then, and the
    // keys of every enabled canvas. A canvas that comes or goes makes the pick stale.
    struct CanvasEntry {
        const Canvas* canvas;
        bool overlay;
        int order;
    };
    mutable std::vector<CanvasEntry> canvasKeys_;
    mutable bool pickStale_ = true;
    mutable uint64_t drawActivity_ = 0;
    Ref<InputField> focused_;
    // The object taking the drag under way, and where it is.
    Ref<GameObject> dragTarget_;
    Vector2 dragStart_, dragAt_;
};

}  // namespace engine
