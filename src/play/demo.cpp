#include "play/demo.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "input/scan_codes.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/game_flow.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "play/random.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

void play_demo() {
  clear_backbuffer();
  wait_retrace();
  present();
  // Kept on purpose: the play colours only; the screens after the demo keep them.
  load_game_palette();
  select_font(1);

  game.level_round = 0;
  game.score = 0;
  game.lives = 3;
  game.rule_type = level_rule_type(0);
  reset_hopper();
  // Kept on purpose: the hopper's frame divider runs on from whatever played
  // before, so a script's demo can hop a frame earlier or later than the
  // last time it was shown, and meet the enemies differently.
  // Player 1's record holds the demo's pyramid; every game builds its own.
  build_board(players[0].board, 0);
  game.current_map = players[0].board;
  place_disks();
  save_player_disks(1);
  restore_player_disks(1);

  // The round loop spawns the enemies once more; both spawns draw from the
  // reseeded generator, so the demo's course stays the same every time.
  seed_random(kDemoSeed);
  spawn_balls(1);
  spawn_walkers();
  spawn_snake_ball();

  game.demo_mode = 1;
  game.demo_step = 0;
  play_round(1, 1, kOutcomeCleared);

  // Kept on purpose: Esc or Enter returns with demo_mode still set; the menu
  // clears it, and after Esc the program ends.
  if (game.frame_key == kScanEsc) return;
  if (game.round_outcome == kOutcomeDemoStopped) {
    stop_all_channels();
    return;
  }
  wait_channel_idle(sound.channel_a);
  if (game.round_outcome == kOutcomeContact) {
    life_lost_scene();  // a pressed key cuts it short
    game.round_outcome = kOutcomeRunning;
  }
  wait_channel_idle(sound.channel_a);
  present();
  game.demo_mode = 0;
  // Only a demo that ran to its end hands over to the other script.
  game.demo_script = static_cast<int16_t>(1 - game.demo_script);
}
