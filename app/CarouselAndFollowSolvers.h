#pragma once

// Turns the carousels of a carousel level until they all show what the first one shows, each
// with a sideways swipe over its area; returns whether it started one.
bool SolveCarouselSteps();

// Slides an object that follows the finger toward the bound that uncovers the collider a waiting
// tap wants; returns whether it started a slide.
bool SolveFollowFingerSteps();
