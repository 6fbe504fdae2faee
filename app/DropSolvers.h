#pragma once

// Plays, as the player would, the drag that a waiting drop step asks for: the item carried onto
// its target's centre, or out past the nearest side of the area it starts in, its pivot (the
// finger plus the step's offset) where the drop is judged. Returns whether it started a drag.
bool SolveDropSteps();
