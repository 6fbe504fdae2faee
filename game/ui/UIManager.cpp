#include "game/ui/UIManager.h"

#include "engine/core/ProcessTables.h"
#include "engine/core/Transform.h"
#include "game/core/TypeName.h"

void UIManager::Init() {
    if (!Instance) Instance = this;
    engine::Transform* own = transform();
    // The count is read again at each step: a page's registration may not change the children,
    // but nothing stops a scene from doing so.
    for (int i = 0; i < own->childCount(); ++i) {
        UIPage* page = own->GetChild(i)->gameObject()->GetComponent<UIPage>();
        if (page) Register(typeid(*page), page);
    }
}

void UIManager::InjectDependencies() {
    for (UIPage* page : Pages()) page->ResolveDependency();
}

engine::Task<> UIManager::InitPages() {
    // By index: a page's OnInit may register another page (AddPage), which then comes last.
    for (size_t i = 0; i < pages_.size(); ++i) {
        engine::Ref<UIPage> page = pages_[i].page;
        co_await page->Init();
    }
}

std::vector<UIPage*> UIManager::Pages() const {
    std::vector<UIPage*> out;
    out.reserve(pages_.size());
    for (const Entry& e : pages_) out.push_back(e.page.get());
    return out;
}

UIPage* UIManager::Find(std::type_index type) const {
    for (const Entry& e : pages_)
        if (e.type == type) return e.page.get();
    return nullptr;
}

bool UIManager::Register(std::type_index type, UIPage* page) {
    for (const Entry& e : pages_)
        if (e.type == type) return false;
    pages_.push_back({type, page});
    return true;
}

void UIManager::ThrowMissing(std::type_index type) {
    throw std::invalid_argument("Can not found page of type " + FullTypeName(type));
}

namespace {
const bool kPageManagerTable = engine::RegisterProcessTable([] { UIManager::Instance.Reset(); });
}
