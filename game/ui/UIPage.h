#pragma once
// Base of every screen of the game. A page shows and hides itself through four asynchronous
// steps that subclasses override; the framework keeps the flags and the canvas in step.
//
// Show: shown flag set, canvas on, OnBeforeShow, object activated, OnShow.
// Hide: shown flag cleared, OnHide, canvas off, object deactivated.
// Each does nothing when the page is already in that state. A Show and a Hide may overlap (a Show
// during a fading Hide); the later call wins: each call takes a sequence number, and a call that
// has been overtaken skips the state changes it has left.

#include "engine/assets/Reflection.h"
#include "engine/async/Task.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/core/DiBehaviour.h"

class UIPage : public DiBehaviour {
public:
    // Draws the page; enabled while it is shown.
    engine::Ref<engine::Canvas> canvas;
    // True from the start of a Show until the start of the next Hide.
    engine::Fresh<bool> isShown;
    // Set by the first Init.
    engine::Fresh<bool> isInitialized;

    // Runs OnInit once in the page's life.
    engine::Task<> Init();
    // Completes when the page's OnShow step has completed.
    engine::Task<> Show();
    // Completes when the page is deactivated.
    engine::Task<> Hide();

    KW_REFLECT(UIPage, DiBehaviour, canvas)

protected:
    virtual engine::Task<> OnInit();
    virtual engine::Task<> OnBeforeShow();
    virtual engine::Task<> OnShow();
    virtual engine::Task<> OnHide();

private:
    // Awaits one step; a failure is logged with the page's type and the step, then passed on.
    engine::Task<> RunStep(engine::Task<> step, const char* stepName);
    void SetCanvasEnabled(bool enabled);

    // Bumped by every Show and Hide that changes the state.
    unsigned transition_ = 0;
};
