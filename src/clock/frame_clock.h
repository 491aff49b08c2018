// The frame clock: the game's one way of letting time pass. Every wait of the
// game is a count of these ticks, 60 a second (the picture's retrace).
#pragma once

// Waits for the next tick (the next retrace of the picture).
void wait_retrace();
// One pass of a loop that waits on the key state: lets a tick go by, so the
// key bytes arrive and the processor sleeps.
void idle_step();
