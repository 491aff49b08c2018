// Waits on the key state, used by play and by the screens between games.
#pragma once

// Until some key is held, then until none is; frame_key := the key released last.
void wait_key_press();
// Until no key is held.
void wait_keys_released();
