#pragma once

// Plays, as the player would, the gesture that a waiting swipe, draw or rub-out step asks for: a
// quick straight move the asked way from the screen's centre, one stroke through the waypoints'
// centres and the release, or the eraser picked up and scrubbed over its picture. Starts nothing
// while a scripted finger is still busy; returns whether it started a gesture.
bool SolveStrokeSteps();
