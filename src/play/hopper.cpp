/*
 * Moves the player's hopper one frame at a time by hopper_state. On the pyramid it takes a
 * direction from the demo script, the player's keys or the joystick, then steps along the shared
 * hop arc. Landing decides between standing, falling off an empty cell or boarding a disk. A hop's
 * progress lives in hop_direction and arc_step: downward hops count arc_step up from 0, upward
 * hops count it down from 17, so one table serves both. After each hop landing_wait holds the
 * hopper still for five frames.
 */
#include "play/hopper.h"

#include "gfx/sprites.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/player_keys.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/sound_channels.h"

// One cube column pair (16) and one row (24) over 18 steps: up 9, down 33.
const int16_t hop_arc_dx[kArcRoom] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1};
// An upward hop walks these steps from index 17 down to 0 with dy negated. It therefore rises 24
// and moves 16 across, mirroring a downward hop.
const int16_t hop_arc_dy[kArcRoom] = {-2, -2, -2, -1, -1, -1, 0, 1, 1, 1, 2, 2, 2, 4, 4, 5, 5, 6};

const char demo_scripts[72] =
    "DLDLDLURULLDULULRRRRLLULDDLDLURUL.\0\0"
    "LDDDLLURDDRRUUDDDURLDDLLUURRLDUU.\0\0";

namespace {

struct Direction {
  int16_t code;
  char letter;
  int16_t key;  // position in the player's key table
  int16_t sprite;
  int16_t start_step;
};

// Tested in this order; the last one held wins, so down-left beats
// down-right, which beats up-right, which beats up-left.
constexpr Direction kDirections[4] = {
    {kHopUpLeft, 'U', 2, 17, 17},
    {kHopUpRight, 'R', 0, 19, 17},
    {kHopDownRight, 'D', 1, 15, 0},
    {kHopDownLeft, 'L', 3, 13, 0},
};

bool hop_is_downward() {
  return (game.hop_direction & kHopsDownward) != 0;
}

}  // namespace

void reset_hopper() {
  game.hopper_x = 128;
  game.hopper_y = 24;
  game.hopper_sprite = 15;
  game.hopper_state = kHopperOnPyramid;
  // A fall starting at speed 6 drops 3 pixels in its first frame.
  game.fall_speed = 6;
  game.landing_wait = 0;
  game.hop_direction = 0;
  game.arc_step = 0;
}

void update_hopper(int16_t player) {
  switch (game.hopper_state) {
    case kHopperOnPyramid:
      control_hopper(player);
      break;
    case kHopperFalling:
      fall_step();
      break;
    case kHopperRiding:
      ride_disk();
      break;
    case kHopperDropping:
      drop_to_top();
      break;
    default:
      break;
  }
}

void control_hopper(int16_t player) {
  // The joystick is read even during the landing wait, so move_request is ready for the frames
  // that follow.
  joystick_direction();
  if (game.landing_wait > 0) {
    --game.landing_wait;
    return;
  }

  if (game.demo_mode) {
    // In demos the script replaces the joystick's request and is read only between hops. Once '.'
    // is reached demo_step stops advancing and the script gives no more moves.
    game.move_request = 0;
    if (game.hop_direction == 0) {
      const char c = demo_scripts[36 * (game.demo_script & 1) + game.demo_step];
      if (c != '.') {
        game.move_request = c;
        ++game.demo_step;
      }
    }
  }

  game.snake_lured = 0;

  if (game.hop_direction == 0) {
    const int16_t* keys = options.player_keys[player == 2 ? 1 : 0];
    for (const Direction& d : kDirections) {
      // Scan codes from the keys file index the 128-entry table by their low 7 bits.
      if (game.move_request == d.letter || key_down[keys[d.key] & 0x7F]) {
        game.hopper_sprite = d.sprite;
        game.hop_direction = d.code;
        game.arc_step = d.start_step;
      }
    }
    if (game.hop_direction != 0) return;  // no movement in the frame a hop starts
  }

  // Landing is tested before the end-of-hop reset below. A downward hop lands when arc_step
  // reaches 18, an upward one when it reaches -1.
  if ((hop_is_downward() && game.arc_step == kArcSteps) ||
      ((game.hop_direction & kHopsUpward) && game.arc_step == -1))
    land_hopper();

  // A landing on an empty cell starts the fall in the same frame.
  if (game.hopper_state == kHopperFalling) {
    fall_step();
    return;
  }

  // Ending the hop moves the sprite number one up (15 to 16) and starts five still frames. The
  // jump sample plays here, at the end of the hop.
  if (game.arc_step > kArcSteps - 1 || game.arc_step < 0) {
    game.hop_direction = 0;
    game.arc_step = 0;
    // A hopper that has just boarded a disk rides it in its hop pose.
    if (game.hopper_state != kHopperRiding) ++game.hopper_sprite;
    game.landing_wait = 5;
    play_sample(sound.channel_a, kSamplePzJump);
  }

  // The arc advances while the divider is 0 or 1 and skips when it is 2, so an 18-step hop takes
  // about 27 frames.
  if (game.move_divider == 2) {
    game.move_divider = 0;
    return;
  }
  ++game.move_divider;

  apply_hop_arc_step();
}

void apply_hop_arc_step() {
  apply_arc_step(hop_arc_dx, hop_arc_dy);
}

void apply_arc_step(const int16_t* arc_dx, const int16_t* arc_dy) {
  if (game.hop_direction == 0) return;
  const int16_t dx = arc_dx[game.arc_step];
  const int16_t dy = arc_dy[game.arc_step];
  switch (game.hop_direction) {
    case kHopDownRight:
      game.hopper_x += dx;
      game.hopper_y += dy;
      ++game.arc_step;
      break;
    case kHopDownLeft:
      game.hopper_x -= dx;
      game.hopper_y += dy;
      ++game.arc_step;
      break;
    case kHopUpLeft:
      game.hopper_x -= dx;
      game.hopper_y -= dy;
      --game.arc_step;
      break;
    case kHopUpRight:
      game.hopper_x += dx;
      game.hopper_y -= dy;
      --game.arc_step;
      break;
    default:
      break;
  }
}

void land_hopper() {
  game.last_landing_x = game.hopper_x;
  game.last_landing_y = game.hopper_y;
  land_on_cube();
  // The cell is read after land_on_cube has acted on it. A space means no cube. An 'S' cell is
  // emptied before boarding, so it cannot be boarded twice.
  const char c = cell_at(game.hopper_x, game.hopper_y);
  if (c == ' ') {
    play_sample(sound.channel_a, kSamplePzFall);
    game.hopper_state = kHopperFalling;
  } else if (c == 'S') {
    // Pixel to cell: x 112 and y 48 give column 6, row 2.
    const int16_t column = static_cast<int16_t>(game.hopper_x / 16 - 1);
    const int16_t row = static_cast<int16_t>(game.hopper_y / 24);
    set_cell(column, row, ' ');
    const int16_t i = find_disk(column, row);
    // With no disk record at that cell the hopper falls as from an empty cell, but without the
    // fall sample.
    if (i < 0) {
      game.hopper_state = kHopperFalling;
    } else {
      game.ride_x = static_cast<int16_t>(game.disks[i].x * 16);
      game.ride_y = static_cast<int16_t>(game.disks[i].y * 16);
      game.disks[i].present = 0;
      game.ride_state = kRideBoarded;
      game.ride_count = 4;
      game.hopper_state = kHopperRiding;
      // The hopper sits 10 pixels lower on the disk, and disk_flash 63 starts the flash at full
      // strength.
      game.hopper_y = static_cast<int16_t>(game.hopper_y + 10);
      game.disk_flash = 63;
    }
  }
}

void fall_step() {
  // The drop per frame is fall_speed / 2, with the speed capped at 17: 3, 3, 4, 4 ... up to 8
  // pixels. The two upward poses, sprites 19 and 17, also drift one pixel sideways per frame.
  if (game.hopper_y < 236) {
    game.hopper_y = static_cast<int16_t>(game.hopper_y + game.fall_speed / 2);
    if (game.fall_speed < 17) ++game.fall_speed;
    if (game.hopper_sprite == 19) ++game.hopper_x;
    if (game.hopper_sprite == 17) --game.hopper_x;
  }
  // The hopper is pinned at 240 and marked at the bottom, which the round loop turns into a lost
  // round.
  if (game.hopper_y >= 236) {
    game.hopper_y = 240;
    game.hopper_state = kHopperAtBottom;
  }
}

void draw_hopper() {
  // Sprites sit 32 pixels below hopper_y. The background is saved first so erase_hopper can
  // restore the same spot. A falling hopper is drawn behind the pyramid.
  const int16_t y = static_cast<int16_t>(game.hopper_y + 32);
  save_background(game.hopper_x, y, 1);
  if (game.hopper_state == kHopperFalling)
    draw_sprite_behind(game.hopper_x, y, game.hopper_sprite);
  else
    draw_sprite(game.hopper_x, y, game.hopper_sprite);
}

void erase_hopper() {
  restore_background(game.hopper_x, static_cast<int16_t>(game.hopper_y + 32), 1);
}
