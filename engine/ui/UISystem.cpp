#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ActivityVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyOrder.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIPointerInput.h"

namespace engine {

namespace {

// Position in a depth-first walk of every loaded scene: scene, root, then sibling indices.
std::vector<int> HierarchyPath(const GameObject* go) {
    std::vector<int> path;
    const Transform* t = go->transform();
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    Scene* scene = go->scene();
    auto scenes = Engine::Current().loadedScenes();
    int s = static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
    path.push_back(s);
    std::reverse(path.begin(), path.end());
    return path;
}

template <class I>
I* FirstOf(const GameObject* go) {
    for (const auto& c : go->components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->isActiveAndEnabled()) return i;
    return nullptr;
}

// The object at or above `go` with an active, enabled component of the kind.
template <class I>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (FirstOf<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class I, class F>
void ForEachHandler(GameObject* go, F&& f) {
    std::vector<std::shared_ptr<Component>> comps(go->components().begin(), go->components().end());
    for (auto& c : comps)
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->isActiveAndEnabled()) f(*i);
}

// Lists with constant-time removal: the last item moves into the hole. `slotOf` gives an item's
// index field.
template <class T, class Slot>
void AddTo(std::vector<T*>& list, T* item, Slot&& slotOf) {
    int& slot = slotOf(item);
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T, class Slot>
void RemoveFrom(std::vector<T*>& list, T* item, Slot&& slotOf) {
    int& slot = slotOf(item);
    if (slot < 0) return;
    T* last = list.back();
    list[slot] = last;
    slotOf(last) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {
    // After every LateUpdate, before the end-of-frame polls: what they see is laid out.
    hook_ = engine.AddStageHook(
        FrameStage::LateUpdate, [this] { RebuildLayouts(); }, 1000);
    pointer_ = std::make_unique<UIPointerInput>(engine, *this);
}

UISystem::~UISystem() {
    pointer_.reset();
    engine_.RemoveStageHook(hook_);
}

// ---- registration ----

void UISystem::Add(Canvas* c) {
    pickStale_ = true;
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::Remove(Canvas* c) {
    pickStale_ = true;
    std::erase(canvases_, c);
}

void UISystem::Add(Graphic* g) {
    drawStale_ = true;
    AddTo(graphics_, g, [](Graphic* x) -> int& { return x->slot_; });
}

void UISystem::Remove(Graphic* g) {
    drawStale_ = true;
    RemoveFrom(graphics_, g, [](Graphic* x) -> int& { return x->slot_; });
}

void UISystem::Add(LayoutGroup* g) {
    AddTo(layouts_, g, [](LayoutGroup* x) -> int& { return x->slot_; });
}

void UISystem::Remove(LayoutGroup* g) {
    RemoveFrom(layouts_, g, [](LayoutGroup* x) -> int& { return x->slot_; });
    if (!g->pending_) return;
    if (g->pendingSlot_ >= 0)
        RemoveFrom(pending_, g, [](LayoutGroup* x) -> int& { return x->pendingSlot_; });
    for (Queued& q : queue_)
        if (q.group == g) q.group = nullptr;
    g->pendingSlot_ = -1;
    g->pending_ = false;
}

// ---- raycasts ----

bool UISystem::Takes(const Graphic& g, const Vector2& screen) const {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    const Canvas* canvas = g.canvas();
    if (!canvas || !g.rectTransform()->ContainsScreenPoint(screen, canvas->eventCamera()))
        return false;
    const GameObject* go = g.gameObject();
    return Canvas::IsShown(go) && CanvasGroup::AllowsRaycasts(go) && Mask::PassesMasks(g, screen);
}

namespace {

// The canvas keys an element sorts by: on an overlay, and the sorting order. An element under no
// canvas is never shown; it takes plain keys.
struct CanvasKeys {
    bool overlay = false;
    int order = 0;
};

CanvasKeys KeysOf(const Canvas& canvas) {
    return {canvas.eventCamera() == nullptr, canvas.effectiveSortingOrder()};
}

CanvasKeys KeysOf(const Graphic& g) {
    const Canvas* canvas = g.canvas();
    return canvas ? KeysOf(*canvas) : CanvasKeys{};
}

// Topmost first: overlays, then the higher sorting order, then later in hierarchy order.
void SortTopFirst(std::vector<Graphic*>& list) {
    struct Key {
        Graphic* g;
        CanvasKeys canvas;
        std::vector<int> path;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (Graphic* g : list) keys.push_back({g, KeysOf(*g), HierarchyPath(g->gameObject())});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.canvas.overlay != b.canvas.overlay) return a.canvas.overlay;
        if (a.canvas.order != b.canvas.order) return a.canvas.order > b.canvas.order;
        return a.path > b.path;  // later in the walk is drawn later, on top
    });
    for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].g;
}

}  // namespace

std::vector<Graphic*> UISystem::RaycastAll(const Vector2& screen) const {
    std::vector<Graphic*> hits;
    for (Graphic* g : graphics_)
        if (Takes(*g, screen)) hits.push_back(g);
    SortTopFirst(hits);
    return hits;
}

const std::vector<Graphic*>& UISystem::DrawList() const {
    // Drawn every frame: the sort, with its paths, runs only when something it reads changed:
    // the set of graphics, the hierarchy order, or the canvas keys of a graphic shown. A hidden
    // graphic's keys are looked at once it shows. The graphics shown are picked out again only
    // when the sort ran, something's activity changed (an object, a behaviour such as a canvas,
    // a component attached or destroyed), a canvas came or went, or the keys of an enabled
    // canvas moved: a graphic's keys are its canvas's, and a shown graphic's canvases are all
    // enabled, so the last pick stands otherwise.
    auto keysHold = [&] {
        if (canvasKeys_.size() != canvases_.size()) return false;
        for (size_t i = 0; i < canvases_.size(); ++i) {
            const CanvasEntry& e = canvasKeys_[i];
            const Canvas* c = canvases_[i];
            if (e.canvas != c) return false;
            CanvasKeys now = KeysOf(*c);
            if (e.overlay != now.overlay || e.order != now.order) return false;
        }
        return true;
    };
    auto sort = [&] {
        std::vector<Graphic*> all = graphics_;
        SortTopFirst(all);
        drawOrder_.clear();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            CanvasKeys keys = KeysOf(**it);
            drawOrder_.push_back({*it, keys.overlay, keys.order});
        }
        drawStale_ = false;
        drawHierarchy_ = HierarchyOrderVersion();
    };
    auto pickShown = [&] {
        drawn_.clear();
        for (const DrawEntry& e : drawOrder_) {
            if (!e.g->isActiveAndEnabled() || !Canvas::IsShown(e.g->gameObject())) continue;
            CanvasKeys now = KeysOf(*e.g);
            if (now.overlay != e.overlay || now.order != e.order) return false;
            drawn_.push_back(e.g);
        }
        return true;
    };
    if (drawStale_ || drawHierarchy_ != HierarchyOrderVersion())
        sort();
    else if (!pickStale_ && drawActivity_ == ActivityVersion() && keysHold())
        return drawn_;
    if (!pickShown()) {
        sort();
        pickShown();
    }
    pickStale_ = false;
    drawActivity_ = ActivityVersion();
    canvasKeys_.clear();
    for (const Canvas* c : canvases_) {
        CanvasKeys keys = KeysOf(*c);
        canvasKeys_.push_back({c, keys.overlay, keys.order});
    }
    return drawn_;
}

Graphic* UISystem::Raycast(const Vector2& screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

bool UISystem::IsPointerOverUI(const Vector2& screen) const {
    for (Graphic* g : graphics_)
        if (g->countsAsOverInterface && Takes(*g, screen)) return true;
    return false;
}

// ---- presses ----

bool UISystem::CanPress(const Selectable& control) {
    return control.isActiveAndEnabled() && control.IsInteractable() &&
           Canvas::IsShown(control.gameObject());
}

bool UISystem::Press(Selectable& control) {
    if (!CanPress(control)) return false;
    PointerEventData data;
    if (auto* rt = dynamic_cast<RectTransform*>(control.transform())) {
        Vector3 p = rt->position();
        data.position = data.pressPosition = {p.x, p.y};
    }
    control.OnPointerClick(data);
    return true;
}

GameObject* UISystem::ClickTarget(GameObject* go) {
    return HandlerObject<IPointerClickHandler>(go);
}

bool UISystem::TapAt(const Vector2& screen) {
    Graphic* top = Raycast(screen);
    if (!top) return false;
    GameObject* target = ClickTarget(top->gameObject());
    if (!target) return false;  // a blocker
    PointerEventData data{screen, Vector2::zero(), screen, Vector2::zero()};
    IPointerClickHandler* handler = FirstOf<IPointerClickHandler>(target);
    if (auto* control = dynamic_cast<Selectable*>(handler)) {
        if (!CanPress(*control)) return false;
        control->OnPointerClick(data);
        return true;
    }
    handler->OnPointerClick(data);
    return true;
}

// ---- keyboard ----

InputField* UISystem::focusedField() const {
    return focused_.get_or_null();
}

void UISystem::FieldFocused(InputField& field) {
    InputField* before = focused_.get_or_null();
    focused_ = &field;
    if (before && before != &field) before->EndEdit();
}

void UISystem::FieldUnfocused(const InputField& field) {
    if (focused_.get_or_null() == &field) focused_ = nullptr;
}

namespace {
// The focused field, when it may take input now.
InputField* Typing(InputField* field) {
    return field && UISystem::CanPress(*field) ? field : nullptr;
}
}  // namespace

void UISystem::TypeText(const std::string& typed) {
    if (InputField* f = Typing(focusedField())) f->Append(typed);
}

void UISystem::TypeBackspace() {
    if (InputField* f = Typing(focusedField())) f->DeleteLastCharacter();
}

void UISystem::TypeEnter() {
    if (InputField* f = Typing(focusedField())) f->EndEdit();
}

// ---- drags ----

bool UISystem::BeginDrag(const Vector2& from) {
    EndDrag();
    Graphic* top = Raycast(from);
    GameObject* target = top ? HandlerObject<IDragHandler>(top->gameObject()) : nullptr;
    if (!target) return false;
    dragTarget_.Reset(target);
    dragStart_ = dragAt_ = from;
    PointerEventData data{from, Vector2::zero(), from, Vector2::zero()};
    ForEachHandler<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    return true;
}

void UISystem::DragTo(const Vector2& to) {
    GameObject* target = dragTarget_.get_or_null();
    if (!target) return;
    PointerEventData data{to, to - dragAt_, dragStart_, Vector2::zero()};
    dragAt_ = to;
    ForEachHandler<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void UISystem::EndDrag() {
    GameObject* target = dragTarget_.get_or_null();
    dragTarget_.Reset();
    if (!target) return;
    PointerEventData data{dragAt_, Vector2::zero(), dragStart_, Vector2::zero()};
    ForEachHandler<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

bool UISystem::Drag(const Vector2& from, const Vector2& to, int steps) {
    if (!BeginDrag(from)) return false;
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) DragTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    EndDrag();
    return true;
}

bool UISystem::ScrollAt(const Vector2& screen, const Vector2& steps) {
    Graphic* top = Raycast(screen);
    GameObject* target = top ? HandlerObject<IScrollHandler>(top->gameObject()) : nullptr;
    if (!target) return false;
    PointerEventData data{screen, Vector2::zero(), screen, steps};
    FirstOf<IScrollHandler>(target)->OnScroll(data);
    return true;
}

// ---- layout ----

namespace {
// The heap's order: the top is the group that comes first.
struct Later {
    template <class Q>
    bool operator()(const Q& a, const Q& b) const {
        return std::tie(a.depth, a.slot) > std::tie(b.depth, b.slot);
    }
};
constexpr Later LaterInOrder;

int DepthOf(const LayoutGroup& group) {
    int depth = 0;
    for (const Transform* t = group.transform(); t; t = t->parent()) ++depth;
    return depth;
}
}  // namespace

void UISystem::PlaceRootCanvas(Canvas& canvas) {
    if (!canvas.isRootCanvas() || canvas.renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = RectTransform::Of(*canvas.gameObject());
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float scale = 1;
    if (Camera* cam = canvas.eventCamera()) {
        Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * canvas.planeDistance;
        rotation = ct->rotation();
        float visible = cam->orthographic
                            ? 2 * cam->orthographicSize
                            : 2 * canvas.planeDistance *
                                  std::tan(cam->fieldOfView * 0.5f * 3.14159265358979f / 180);
        scale = visible / h;
    }
    // A scaler makes a canvas unit worth `factor` pixels: the canvas is that much smaller in
    // units and that much larger in scale, and still covers the screen.
    if (auto* scaler = canvas.gameObject()->GetComponent<CanvasScaler>();
        scaler && scaler->isActiveAndEnabled()) {
        float factor = scaler->ScaleFactor(w, h);
        w /= factor;
        h /= factor;
        scale *= factor;
    }
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != Vector2(w, h)) rt->SetSizeDelta({w, h});
    if (rt->localScale() != Vector3(scale, scale, scale)) rt->SetLocalScale({scale, scale, scale});
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    if (rt->position() != position) rt->SetPosition(position);
}

void UISystem::PlaceIfChanged(Canvas& canvas) {
    if (!canvas.isRootCanvas() || canvas.renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = RectTransform::Of(*canvas.gameObject());
    // Under a parent its place follows values this check does not see.
    if (rt->parent()) return PlaceRootCanvas(canvas);
    Canvas::Placement now;
    now.valid = true;
    now.width = Screen::width();
    now.height = Screen::height();
    now.mode = canvas.renderMode;
    now.camera = canvas.eventCamera();
    float factor = 0;
    if (auto* scaler = canvas.gameObject()->GetComponent<CanvasScaler>();
        scaler && scaler->isActiveAndEnabled())
        factor = scaler->ScaleFactor(static_cast<float>(now.width), static_cast<float>(now.height));
    Vector3 p;
    Quaternion q;
    float size = 0, fov = 0;
    if (now.camera) {
        p = now.camera->transform()->position();
        q = now.camera->transform()->rotation();
        now.orthographic = now.camera->orthographic;
        size = now.camera->orthographicSize;
        fov = now.camera->fieldOfView;
    }
    now.values = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, size, fov, canvas.planeDistance, factor};
    now.rectVersion = rt->version();
    if (now == canvas.placed_) return;
    PlaceRootCanvas(canvas);
    now.rectVersion = rt->version();
    canvas.placed_ = now;
}

void UISystem::LayoutPending(LayoutGroup* group) {
    group->pending_ = true;
    if (layingOut_) {
        Queued q{DepthOf(*group), group->slot_, group};
        // Still to come in this layout: it is laid out in it, as in a pass over every group.
        if (LaterInOrder(q, at_)) {
            group->pendingSlot_ = -2;
            queue_.push_back(q);
            std::push_heap(queue_.begin(), queue_.end(), LaterInOrder);
            return;
        }
    }
    AddTo(pending_, group, [](LayoutGroup* x) -> int& { return x->pendingSlot_; });
}

void UISystem::LayOutPending() {
    if (pending_.empty() || layingOut_) return;
    layingOut_ = true;
    queue_.clear();
    for (LayoutGroup* g : pending_) {
        g->pendingSlot_ = -2;
        queue_.push_back({DepthOf(*g), g->slot_, g});
    }
    pending_.clear();
    std::make_heap(queue_.begin(), queue_.end(), LaterInOrder);
    at_ = {-1, -1, nullptr};
    // Whatever happens, what is still queued waits for the next layout.
    struct Finish {
        UISystem& ui;
        ~Finish() {
            ui.layingOut_ = false;
            for (Queued& q : ui.queue_)
                if (q.group) {
                    q.group->pendingSlot_ = -1;
                    q.group->pending_ = false;
                    ui.LayoutPending(q.group);
                }
            ui.queue_.clear();
        }
    } finish{*this};
    while (!queue_.empty()) {
        std::pop_heap(queue_.begin(), queue_.end(), LaterInOrder);
        Queued q = queue_.back();
        queue_.pop_back();
        if (!q.group) continue;
        q.group->pending_ = false;
        q.group->pendingSlot_ = -1;
        at_ = q;
        if (q.group->isActiveAndEnabled()) q.group->SetLayout();
    }
}

void UISystem::RebuildLayouts() {
    // Indices, not iterators: placing a canvas calls nothing that adds one, but stays safe if so.
    for (size_t i = 0; i < canvases_.size(); ++i) PlaceIfChanged(*canvases_[i]);
    // Outer groups first: an inner group's size may come from the outer one.
    LayOutPending();
}

void UISystem::RebuildAllLayouts() {
    for (size_t i = 0; i < canvases_.size(); ++i) PlaceRootCanvas(*canvases_[i]);
    for (LayoutGroup* g : layouts_) g->MarkForLayout();
    LayOutPending();
}

}  // namespace engine
