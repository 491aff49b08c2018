/*
 * Runs a game for one or two players, alternating their turns until both are out of lives, then
 * shows the high-score table. Each player's level, board, disks, score and resume point live in a
 * PlayerVars record. player_round loads that record into the shared game state, plays one round,
 * stores the record back and acts on the outcome. A turn lasts while the player keeps clearing
 * rounds. settle_high_score_places adjusts the two table places when both players entered names.
 */
#include "front/game_session.h"

#include "clock/frame_clock.h"
#include "front/level_intro.h"
#include "front/options_menus.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/game_flow.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "play/round_loop.h"
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "scores/name_entry.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

PlayerVars& record(int16_t player) {
  // Player 2 maps to slot 1; any other number, 0 included, maps to slot 0.
  return players[player == 2 ? 1 : 0];
}

// Builds the player's pyramid and disks for their level-round.
void set_up_board(int16_t player) {
  PlayerVars& p = record(player);
  game.level_round = p.level_round;
  build_board(p.board, p.level_round);
  game.current_map = p.board;
  place_disks();
  save_player_disks(player);
}

}  // namespace

void play_game(int16_t number_of_players) {
  wait_retrace();
  game.creature_variant = 8;
  scores.place1 = kNoPlace;
  scores.place2 = kNoPlace;
  scores.first_entry_player = 0;
  for (PlayerVars& p : players) {
    p.level_round = options.start_level_round;
    p.lives = options.lives_option;
    p.next_life_score = 8000;
  }
  // Both boards are built even for one player; player 2's record then simply never gets lives.
  set_up_board(2);
  set_up_board(1);
  reset_hopper();
  game.ride_state = 0;
  game.hopper_state = kHopperOnPyramid;
  for (PlayerVars& p : players) {
    p.score = 0;
    p.last_outcome = 0;
    p.intro_shown = 0;
  }
  // In a one-player game player 2 starts with no lives, so that player's turn loop never runs.
  if (number_of_players != 2) players[1].lives = 0;

  while (players[0].lives > 0 || players[1].lives > 0) {
    for (int16_t player = 1; player <= 2; ++player) {
      // Starting each turn with kOutcomeTurnStart makes the inner loop run at least once when the
      // player has lives; it repeats only while rounds are cleared.
      game.round_outcome = kOutcomeTurnStart;
      while (record(player).lives > 0 &&
             (game.round_outcome == kOutcomeCleared || game.round_outcome == kOutcomeTurnStart)) {
        player_round(player, number_of_players);
        // Quitting leaves at once, with no settling and no table.
        if (game.round_outcome == kOutcomeQuit) return;
      }
    }
  }

  if (number_of_players == 2) settle_high_score_places();
  show_high_scores(scores.place1, scores.place2);
}

void settle_high_score_places() {
  // There is nothing to settle unless both players entered the table.
  if (scores.place1 == kNoPlace || scores.place2 == kNoPlace) return;
  // Mended: whoever's game ended later was inserted into the table after the other;
  // at or above the other's place, it pushed that entry down by one. (The
  // original only moved player 1's entry, and only when player 2's went in
  // strictly above it, so the blink could mark the wrong name.)
  int16_t& earlier = scores.first_entry_player == 2 ? scores.place2 : scores.place1;
  const int16_t later = scores.first_entry_player == 2 ? scores.place1 : scores.place2;
  // Example: player 1 entered first at place 3, then player 2 at place 2. Because 2 <= 3, player
  // 1's place becomes 4. Had player 2 gone in at 5, both places would stay.
  if (later <= earlier) ++earlier;
}

void player_round(int16_t player, int16_t number_of_players) {
  PlayerVars& p = record(player);
  clear_backbuffer();
  load_player_record(player);
  game.rule_type = level_rule_type(game.level_round);

  // The intro plays on level-rounds 0, 4, 8 and so on, once per board; intro_shown is cleared
  // again only when a round is cleared.
  if (game.level_round % 4 == 0 && p.intro_shown == 0) {
    level_intro(static_cast<int16_t>(game.level_round / 4), number_of_players, player);
    p.intro_shown = 1;
    clear_backbuffer();
  }

  reset_hopper();
  // After a contact the hopper restarts where it last landed, as saved when that life was lost.
  if (p.last_outcome == kOutcomeContact) {
    game.hopper_x = p.resume_x;
    game.hopper_y = p.resume_y;
  }
  game.current_map = p.board;
  restore_player_disks(player);

  play_round(player, number_of_players, p.last_outcome);

  sound.channel_c.active = 0;
  sound.channel_c.lock = 0;
  p.last_outcome = game.round_outcome;
  set_palette_entry(0, 0, 0, 0);

  // The record is stored before acting on the outcome; a cleared round stores it again once the
  // next board is built.
  store_player_record(player);

  switch (game.round_outcome) {
    case kOutcomeQuit:
      return;
    case kOutcomeContact:
      life_lost_scene();
      reset_hopper();
      // Saved so that the next round of this player resumes here.
      p.resume_x = game.last_landing_x;
      p.resume_y = game.last_landing_y;
      break;
    case kOutcomeFell:
      // Player 1's fall sound plays to its end; player 2's game goes on at once.
      if (player == 1) wait_channel_idle(sound.channel_a);
      reset_hopper();
      game.hopper_state = kHopperOnPyramid;
      game.current_map = p.board;
      break;
    case kOutcomeCleared:
      p.intro_shown = 0;
      set_palette_entry(0, 0, 0, 0);
      bonus_count(player);
      // The new board replaces the cleared one in the player's own record.
      game.level_round = next_level_round(game.level_round);
      build_board(p.board, game.level_round);
      game.current_map = p.board;
      reset_hopper();
      place_disks();
      store_player_record(player);
      break;
    default:
      break;
  }

  // Any outcome other than a cleared round costs a life, falls and contacts included; a quit has
  // already returned.
  if (game.round_outcome != kOutcomeCleared) {
    --p.lives;
    if (p.lives < 1) {
      if (number_of_players == 2) draw_text(player == 2 ? "PLAYER TWO" : "PLAYER ONE", 96, 144, 7);
      show_game_over();
      const int16_t place = enter_high_score(player, p.score);
      (player == 2 ? scores.place2 : scores.place1) = place;
      // Only the first player to enter the table is noted, which settle_high_score_places relies
      // on.
      if (scores.first_entry_player == 0) scores.first_entry_player = player;
    }
  }
}
