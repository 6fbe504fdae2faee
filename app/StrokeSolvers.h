#pragma once

// Plays, as the player would, the gesture that a waiting swipe or draw step asks for: a quick
// straight move the asked way from the screen's centre, or one stroke through the waypoints'
// centres and the release. Starts nothing while a scripted finger is still busy; returns whether
// it started a gesture.
bool SolveStrokeSteps();
