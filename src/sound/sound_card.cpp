#include "sound/sound_card.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "platform/machine.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"
#include "state/trace_writer.h"
#include "store/store.h"

uint8_t mix_block[kMixBlock];

namespace {

void print(const char* text) {
  platform::console_write(text);
}

void print_number(const char* format, int value) {
  char line[64];
  std::snprintf(line, sizeof line, format, value);
  platform::console_write(line);
}

void print_settings(uint16_t port, int16_t irq, int16_t dma) {
  print_number("Port: %X\n", port);
  print_number("IRQ : %d\n", irq);
  print_number("DMA : %d\n", dma);
}

// The text after the first `letter` of `upper`, up to the next space. Kept on
// purpose: the first occurrence counts, wherever it stands.
bool field_text(const char* upper, char letter, char* out, size_t size) {
  const char* at = std::strchr(upper, letter);
  if (!at) return false;
  ++at;
  size_t n = 0;
  while (at[n] && at[n] != ' ' && n + 1 < size) {
    out[n] = at[n];
    ++n;
  }
  out[n] = '\0';
  return true;
}

}  // namespace

void parse_blaster_value(const char* value, uint16_t& port, int16_t& irq, int16_t& dma) {
  // Mended: a value longer than 127 characters is cut there, never overrun.
  char upper[kBlasterCopy];
  size_t n = 0;
  for (; n < kBlasterCopy - 1 && value[n]; ++n) {
    upper[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(value[n])));
  }
  upper[n] = '\0';

  char text[kBlasterCopy];
  port = 0;
  irq = 0;
  dma = 0;
  // The port is hexadecimal as if "0x" stood in front; IRQ and DMA are read
  // as C integer literals. The values keep the old 16-bit widths.
  if (field_text(upper, 'A', text, sizeof text)) {
    port = static_cast<uint16_t>(std::strtoul(text, nullptr, 16));
  }
  if (field_text(upper, 'I', text, sizeof text)) {
    irq = static_cast<int16_t>(std::strtol(text, nullptr, 0));
  }
  if (field_text(upper, 'D', text, sizeof text)) {
    dma = static_cast<int16_t>(std::strtol(text, nullptr, 0));
  }
}

int16_t parse_blaster(uint16_t& port, int16_t& irq, int16_t& dma) {
  const char* value = std::getenv("BLASTER");
  parse_blaster_value(value ? value : kDefaultBlaster, port, irq, dma);
  return 1;
}

bool card_answers(uint16_t port, int16_t irq, int16_t dma) {
  return port != 0 && irq >= 1 && irq <= 15 && dma >= 1 && dma <= 3;
}

int16_t sound_init(uint16_t port, int16_t irq, int16_t dma) {
  if (sound.sound_off) return 0;
  if (!card_answers(port, irq, dma)) return 0;
  stop_all_channels();
  // Kept on purpose: the first block handed over rests at 127, as the
  // card's ring did.
  std::memset(mix_block, 0x7F, sizeof mix_block);
  if (!platform::audio_open(sound_interrupt)) return 0;
  sound.sound_hooked = 1;
  game.sound_muted = 0;
  return 1;
}

void sound_shutdown() {
  if (sound.sound_off) return;
  if (sound.sound_hooked) {
    platform::audio_close();
    sound.sound_hooked = 0;
  }
}

bool sound_startup() {
  sound.sound_off = 0;
  uint16_t port = 0;
  int16_t irq = 0;
  int16_t dma = 0;
  if (parse_blaster(port, irq, dma) == 0) {
    sound.sound_off = 1;
    return true;
  }
  store_setup();
  store_ready = 1;

  print("\n\nPYRAHOP v1.00 \n");
  print("\nSoundcard detected..\n");
  print_settings(port, irq, dma);
  print("\nLoading Samples");
  if (!load_all_samples()) {
    store_ready = 0;  // load_all_samples has released it
    return false;
  }
  if (sound.sound_off) return true;

  sound.irq_count = 0;
  sound_init(port, irq, dma);

  set_bios_mode(19);
  print("Verify Soundcard Settings...\n\n");
  print_settings(port, irq, dma);
  for (int frame = 0; frame < 20 && sound.irq_count == 0; ++frame) wait_retrace();
  if (sound.irq_count != 0) {
    // Kept on purpose: the message asks for a key that nobody waits for.
    print("SoundCard Operational. Hit a key");
    return true;
  }

  set_bios_mode(7);
  print("\nFailure to Initialise soundcard. \n");
  print("\nSoundcard Settings:\n");
  print_settings(port, irq, dma);
  // Kept on purpose: the messages name the IRQ and DMA whatever failed.
  print("\nProbable error with IRQ or DMA\n");
  print("Check the BLASTER system variable\n");
  print("\nERROR - Error with sound card check Port, IRQ and DMA settings !!\n");
  print("        Game will play without sound effects.\n\n");
  print("--- Press any key ---- \n");
  sound_shutdown();
  sound.sound_off = 1;
  platform::console_wait_key();
  return true;
}

void mix_one_block() {
  ++sound.irq_count;
  SoundChannel& a = sound.channel_a;
  SoundChannel& b = sound.channel_b;
  SoundChannel& c = sound.channel_c;
  for (int i = 0; i < kMixBlock; ++i) {
    // Each channel adds a third of its swing, inverted; the divisions are
    // signed and truncate toward zero, so the sum stays within 2..254.
    int v = 128;
    if (a.active) {
      if (a.block_pos >= kChannelBlock) refill_channel(a);
      if (a.active) {
        if (b.solo != 1) v -= (a.block[a.block_pos] - 128) / 3;
        const int fraction = a.step_fraction + a.step;
        a.block_pos += static_cast<uint32_t>(fraction / 256);
        a.step_fraction = static_cast<int16_t>(fraction % 256);
      }
    }
    // A's solo pauses B: it neither sounds nor advances.
    if (b.active && a.solo != 1) {
      if (b.block_pos >= kChannelBlock) refill_channel(b);
      if (b.active) {
        v -= (b.block[b.block_pos] - 128) / 3;
        ++b.block_pos;
      }
    }
    if (c.active) {
      if (c.block_pos >= kChannelBlock) refill_channel(c);
      if (c.active) {
        v -= (c.block[c.block_pos] - 128) / 3;
        ++c.block_pos;
      }
    }
    if (game.sound_muted) v = 128;
    mix_block[i] = static_cast<uint8_t>(v);
  }
}

void sound_interrupt(uint8_t* out) {
  // Kept on purpose: the mixer works one block ahead, handing over the block
  // it mixed the time before.
  std::memcpy(out, mix_block, kMixBlock);
  mix_one_block();
}

void trace_sound(TraceWriter& w) {
  w.begin_object("sound");
  const char* names[3] = {"a", "b", "c"};
  const SoundChannel* channels[3] = {&sound.channel_a, &sound.channel_b, &sound.channel_c};
  for (int i = 0; i < 3; ++i) {
    w.begin_object(names[i]);
    w.field("active", channels[i]->active);
    w.field("solo", channels[i]->solo);
    w.field("lock", channels[i]->lock);
    w.end_object();
  }
  w.end_object();
}
