#pragma once

// Plays, as the player would, the gesture that a waiting hold, hold-an-item, tap-sequence, slow
// swipe or area swipe step asks for, reading its settings. Starts nothing while a scripted finger
// is still busy; returns whether it started a gesture.
bool SolveHoldAndSwipeSteps();
