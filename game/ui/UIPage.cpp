#include "game/ui/UIPage.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TypeName.h"

engine::Task<> UIPage::Init() {
    if (isInitialized) co_return;
    // Set before awaiting, so a second Init during a slow OnInit completes at once.
    isInitialized = true;
    co_await RunStep(OnInit(), "OnInit");
}

engine::Task<> UIPage::Show() {
    if (isShown) co_return;
    // A step may outlive the page (its scene unloaded meanwhile): keep it, and look.
    isShown = true;
    const unsigned call = ++transition_;
    SetCanvasEnabled(true);
    co_await RunStep(OnBeforeShow(), "OnBeforeShow");
    // A Hide came meanwhile: its state stands.
    if (call != transition_ || IsDestroyed()) co_return;
    gameObject()->SetActive(true);
    co_await RunStep(OnShow(), "OnShow");
}

engine::Task<> UIPage::Hide() {
    if (!isShown) co_return;
    isShown = false;
    const unsigned call = ++transition_;
    co_await RunStep(OnHide(), "OnHide");
    // A Show came meanwhile: the page stays up.
    if (call != transition_ || IsDestroyed()) co_return;
    SetCanvasEnabled(false);
    gameObject()->SetActive(false);
}

engine::Task<> UIPage::OnInit() {
    return engine::Task<>::Completed();
}
engine::Task<> UIPage::OnBeforeShow() {
    return engine::Task<>::Completed();
}
engine::Task<> UIPage::OnShow() {
    return engine::Task<>::Completed();
}
engine::Task<> UIPage::OnHide() {
    return engine::Task<>::Completed();
}

engine::Task<> UIPage::RunStep(engine::Task<> step, const char* stepName) {
    std::exception_ptr error;
    try {
        co_await std::move(step);
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return;
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    engine::Log::Error(FullTypeName(typeid(*this)) + "." + stepName + " failed: " + what);
    std::rethrow_exception(error);
}

void UIPage::SetCanvasEnabled(bool enabled) {
    // A page drawn by a canvas higher up has none of its own; that is the scene's choice.
    if (engine::Canvas* own = canvas.get_or_null()) own->SetEnabled(enabled);
}
