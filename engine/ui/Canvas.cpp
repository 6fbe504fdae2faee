/*
 * Answers where a canvas stands by walking up the transform parents at each call, so a changed
 * parent counts from the next query. The root, sorting and camera queries climb by repeating Find
 * from the parent of the canvas just reached. Enabling adds the canvas to the UISystem before
 * placing it, and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas* Canvas::Find(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::IsShown(const GameObject* go) {
    // Asked for every element at every finger update: walks the lists without copying them.
    bool any = false;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& comp : t->gameObject()->components()) {
            auto* c = dynamic_cast<const Canvas*>(comp.get());
            if (!c || c->IsDestroyed()) continue;
            // One disabled canvas settles the answer, however many enabled ones were passed below
            // it. With no canvas on the way, or a null object, `any` stays false and the object
            // counts as not shown.
            if (!c->enabled()) return false;
            any = true;
        }
    return any;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform() ? transform()->parent() : nullptr;
    // The search starts at the parent, since Find also looks at the object it is given and would
    // return this canvas.
    return Find(p ? p->gameObject() : nullptr) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Canvas* c = this; c;) {
        // `root` trails `c` by one step: from C inside B inside A it becomes C, B, then A, and
        // stays A when Find returns null.
        root = c;
        const Transform* p = c->transform()->parent();
        c = Find(p ? p->gameObject() : nullptr);
    }
    return const_cast<Canvas*>(root);
}

int Canvas::effectiveSortingOrder() const {
    for (const Canvas* c = this; c;) {
        if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
        // A parent exists here, as a canvas without one is a root and has returned above. A nested
        // canvas of order 5 without override under a root of order 2 gives 2.
        c = Find(c->transform()->parent()->gameObject());
    }
    return sortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get_or_null();
        case RenderMode::WorldSpace:
            if (Camera* c = root->worldCamera.get_or_null()) return c;
            return Camera::main();
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Current().RebuildAllLayouts();
}

void Canvas::OnEnable() {
    UISystem& ui = UISystem::Current();
    ui.Add(this);
    ui.PlaceRootCanvas(*this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* ui = e->Find<UISystem>()) ui->Remove(this);
}

}  // namespace engine
