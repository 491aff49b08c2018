// The program: start-up in its fixed order, the top-level loop between the
// attract cycle and the main menu, and shutdown. Returns the exit status.
#pragma once

int game_main();
