// samplegen: synthesizes the game's 37 sound samples as raw unsigned 8-bit
// mono files at 22,222 samples per second.
//
//   samplegen OUT_DIR [--wav WAV_DIR] [--report]
//
// --wav also writes each sound as a WAV file to listen to; --report prints
// each sound's length, range, offset and loudness. The tool fails when a
// sound would click, clip, or the set would not fit the game's store.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

using namespace synth;

namespace {

// --- Building blocks ------------------------------------------------------

// An oscillator whose frequency and loudness follow functions of time.
Buffer sweep(double seconds, Wave w, const std::function<double(double)>& freq,
             const std::function<double(double)>& amp) {
  // Phase is counted in cycles and advanced by f / kRate each sample, so a frequency that changes
  // over time bends the pitch without jumps. f also goes to wave(), which uses it to drop
  // harmonics that would pass the ceiling. freq and amp are read at t = i / kRate.
  const int n = samples(seconds);
  Buffer out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = freq(t);
    out[i] = amp(t) * wave(w, phase, f);
    phase += f / kRate;
  }
  return out;
}

// Exponential glide from f0 to f1 over `over` seconds, then held.
std::function<double(double)> glide(double f0, double f1, double over) {
  // Equal ratios pass in equal times, and the value holds at f1 once t passes over. For glide(150,
  // 90, 0.08) at t = 0.04 the value is 150 * 0.6^0.5, about 116 Hz, and from 0.08 s on it stays at
  // 90 Hz.
  return [=](double t) { return f0 * std::pow(f1 / f0, std::min(t / over, 1.0)); };
}

// Quick rise, then an exponential decay with time constant tau.
std::function<double(double)> pluck(double tau, double attack = 0.003) {
  // The rise is a smoothstep over attack seconds, flat at both ends so the start cannot click,
  // multiplied by the decay counted from t = 0. With the default attack of 0.003 and tau 0.03, the
  // peak at t = 0.003 is exp(-0.1), about 0.905.
  return [=](double t) {
    const double a = std::min(1.0, t / attack);
    return a * a * (3 - 2 * a) * std::exp(-t / tau);
  };
}

// Noise through a low-pass filter whose cutoff glides, shaped by `amp`.
Buffer noise_burst(double seconds, double cut0, double cut1, double q,
                   const std::function<double(double)>& amp, uint64_t seed) {
  // The cutoff glides exponentially from cut0 towards cut1 over the whole length and is recomputed
  // only every 8 samples. Retuning goes through Biquad::set, which rewrites only the five
  // coefficients. Callers pass different seeds so that different sounds get different noise.
  const int n = samples(seconds);
  Buffer out(n);
  Noise noise(seed);
  Biquad lp;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 8 == 0) lp.lowpass(cut0 * std::pow(cut1 / cut0, t / seconds), q);
    out[i] = amp(t) * lp.run(noise.next());
  }
  return out;
}

// Mixes b into a copy of a from sample 0 at mix_into's default gain. Since mix_into grows a as
// needed, the sum is as long as the longer buffer.
Buffer operator+(Buffer a, const Buffer& b) {
  mix_into(a, b, 0);
  return a;
}

// Returns a copy with every sample multiplied by g.
Buffer scaled(Buffer b, double g) {
  for (double& v : b) v *= g;
  return b;
}

// --- The sounds -----------------------------------------------------------

Buffer walker_arrives(double f) {
  // Two quick steps up a fourth: "bip-bop".
  Tone t{Wave::kTriangle, {0.003, 0.03, 0.5, 0.025}, 0, 5.5, 1.0};
  // A note lasts its held time plus the envelope's release, here 0.05 + 0.025 = 0.075 s. So the
  // second note, a fourth higher at 4/3 f, starts exactly where the first ends. The quieter pulse
  // layer at gain 0.25 repeats both notes at the same times.
  Buffer out = note(t, f, 0.05);
  mix_into(out, note(t, f * 4.0 / 3.0, 0.07), samples(0.075));
  Tone body{Wave::kPulse25, {0.003, 0.03, 0.3, 0.025}, 0, 5.5, 1.0};
  mix_into(out, note(body, f, 0.05), 0, 0.25);
  mix_into(out, note(body, f * 4.0 / 3.0, 0.07), samples(0.075), 0.25);
  return out;
}

// A low sine thump falling from 150 to 90 Hz under a short burst of low-passed noise, both 0.12 s
// long.
Buffer soft_step() {
  Buffer thump = sweep(0.12, Wave::kSine, glide(150, 90, 0.08), pluck(0.03));
  return thump + noise_burst(0.12, 1800, 500, 0.7, pluck(0.018), 11);
}

Buffer hop() {
  // A spring that wobbles as it lands: a rising tone shaken fast at first.
  auto freq = [](double t) {
    // The base pitch doubles every 0.14 s, so it ends near 320 * 2^(0.15 / 0.14), about 672 Hz. A
    // 34 Hz wobble of 10 % dies away with a 0.05 s time constant. The square copy at gain 0.25
    // shares this pitch curve but decays faster.
    return 320.0 * std::pow(2.0, t / 0.14) *
           (1.0 + 0.10 * std::exp(-t / 0.05) * std::sin(kTwoPi * 34.0 * t));
  };
  Buffer tri = sweep(0.15, Wave::kTriangle, freq, pluck(0.055));
  return tri + scaled(sweep(0.15, Wave::kSquare, freq, pluck(0.03)), 0.25);
}

Buffer bounce(double f0, double f1, double length, Wave w, uint64_t seed) {
  // The pitch reaches f1 at 80 % of the length, and the body decays with a time constant of 30 %
  // of it. A 20 ms noise click with its own seed marks the impact at the start.
  Buffer body = sweep(length, w, glide(f0, f1, length * 0.8), pluck(length * 0.3));
  return body + noise_burst(0.02, 2500, 800, 0.7, pluck(0.004), seed);
}

Buffer spring(double f0, double f1, double length) {
  auto freq = [=](double t) {
    // Unlike glide, the pitch keeps rising for the whole length. An 8 % wobble at 40 Hz fades with
    // a 0.04 s time constant.
    return f0 * std::pow(f1 / f0, t / length) *
           (1.0 + 0.08 * std::exp(-t / 0.04) * std::sin(kTwoPi * 40.0 * t));
  };
  return sweep(length, Wave::kTriangle, freq, pluck(length * 0.4));
}

Buffer whistle_fall(double f0, double f1, double length, Wave w, uint64_t seed) {
  // A slide whistle going down, with a little breath around the tone.
  auto freq = [=](double t) {
    const double x = t / length;
    // Raising x to 0.85 puts the curve ahead of a plain exponential, so the pitch falls faster
    // early: halfway through it has gone 0.5^0.85, about 0.555, of the way in ratio. A 6 Hz waver
    // of 1.2 % is laid over it.
    return f0 * std::pow(f1 / f0, std::pow(x, 0.85)) * (1.0 + 0.012 * std::sin(kTwoPi * 6 * t));
  };
  auto amp = [=](double t) {
    const double in = std::min(1.0, t / 0.03);
    const double out = std::clamp((length - t) / 0.45, 0.0, 1.0);
    // The level fades in over 30 ms and out over the last 0.45 s. out appears twice, so the
    // fade-out is steeper than linear. Before the fade the factor is (0.55 + 0.45) * 1 = 1.
    return in * (0.55 + 0.45 * out) * out;
  };
  Buffer tone = sweep(length, w, freq, amp);
  Buffer breath(tone.size());
  Noise noise(seed);
  Biquad bp;
  for (size_t i = 0; i < breath.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The breath is noise band-passed at the tone's own frequency with Q 6, retuned every 8
    // samples. It follows the tone's envelope at half level and has the tone's length, so the sum
    // adds them sample for sample.
    if (i % 8 == 0) bp.bandpass(freq(t), 6.0);
    breath[i] = 0.5 * amp(t) * bp.run(noise.next());
  }
  return tone + breath;
}

// A level tune: lead over bass, with a soft tick on the beats.
Buffer tune(const std::string& lead_line, const std::string& bass_line, double step, Wave lead_wave,
            uint64_t seed) {
  // sequence calls each lambda with a frequency and a length. The notes are held for 85 % (lead)
  // or 80 % (bass) of that length. The lead is scaled to 0.55 and the bass mixed in at 0.7 from
  // the start.
  Tone lead{lead_wave, {0.006, 0.09, 0.55, 0.06}, 0.005, 5.5, 0.15};
  Tone bass{Wave::kTriangle, {0.004, 0.12, 0.75, 0.04}, 0, 5.5, 1.0};
  Buffer out =
      sequence(lead_line, step, [&](double f, double held) { return note(lead, f, held * 0.85); });
  out = scaled(out, 0.55);
  mix_into(
      out,
      sequence(bass_line, step, [&](double f, double held) { return note(bass, f, held * 0.8); }),
      0, 0.7);
  const double total = static_cast<double>(out.size()) / kRate;
  // A tick lands every two steps, each with a fresh seed. The loop only places a tick while two
  // more steps still fit, so none falls in the last two steps. At step 0.176 the ticks are 0.352 s
  // apart.
  for (double t = 0; t + 2 * step < total; t += 2 * step) {
    mix_into(out, noise_burst(0.03, 7000, 4000, 0.7, pluck(0.008, 0.001), seed++), samples(t),
             0.12);
  }
  return out;
}

Buffer fanfare() {
  const double step = 0.13;
  Buffer out = sequence("G4/1 C5/1 E5/1 G5/3 E5/1 G5/8", step,
                        [](double f, double held) { return brass(f, held * 0.9, 0.3); });
  // The last note opens into a full chord over a low C and a drum.
  const int chord = samples(6 * step);
  for (const char* n : {"C5", "E5"}) {
    mix_into(out, brass(note_freq(n), 8 * step * 0.9, 0.3), chord, 0.6);
  }
  mix_into(out, note(Tone{Wave::kTriangle, {0.01, 0.2, 0.8, 0.3}}, note_freq("C3"), 8 * step * 0.9),
           chord, 0.8);
  Buffer drum = sweep(0.35, Wave::kSine, glide(110, 55, 0.2), pluck(0.12));
  // The same drum hits once at the start at half gain and again at the chord offset at 0.9.
  mix_into(out, drum, 0, 0.5);
  mix_into(out, drum, chord, 0.9);
  return out;
}

Buffer bonus_tone(const char* name) {
  // A bell with a triangle an octave below it. The triangle's sustain is 0, so it dies away during
  // its 0.25 s hold. The resize fixes every bonus tone at exactly 0.5 s whatever the pitch.
  Buffer b = bell(note_freq(name), 0.5, 0.8);
  Tone under{Wave::kTriangle, {0.004, 0.1, 0.0, 0.05}};
  mix_into(b, note(under, note_freq(name) / 2, 0.25), 0, 0.35);
  b.resize(samples(0.5), 0.0);
  return b;
}

Buffer jingle() {
  // A bell arpeggio over a soft C major pad at gain 0.25. The resize pads or cuts the result to
  // exactly 1.5 s.
  const double step = 0.075;
  Buffer out = sequence("C6/1 E6/1 G6/1 C7/1 G6/1 C7/1 E7/6", step,
                        [](double f, double) { return bell(f, 0.6, 1.0); });
  Tone pad{Wave::kTriangle, {0.15, 0.3, 0.7, 0.35}};
  for (const char* n : {"C5", "E5", "G5"}) mix_into(out, note(pad, note_freq(n), 0.75), 0, 0.25);
  out.resize(samples(1.5), 0.0);
  return out;
}

Buffer freeze_chime() {
  Buffer out;
  const char* notes[] = {"G6", "D7", "G7", "B7"};
  // mix_into grows the empty buffer as the bells are added. The four bells enter 45 ms apart and
  // ring 0.9 s each, so the last ends at 0.135 + 0.9 = 1.035 s, and the resize to 1.0 s trims its
  // final 35 ms.
  for (int i = 0; i < 4; ++i)
    mix_into(out, bell(note_freq(notes[i]), 0.9, 0.6), samples(0.045 * i));
  // A glassy shimmer that trembles as it fades.
  Buffer glass = sweep(
      1.0, Wave::kSine, [](double) { return 2637.0; },
      [](double t) {
        // The shimmer is a fixed 2637 Hz sine that rises over 80 ms and decays with a 0.3 s time
        // constant. It trembles at 9 Hz between 0.4 and 1.0 of that level.
        return 0.35 * std::min(1.0, t / 0.08) * std::exp(-t / 0.3) *
               (0.7 + 0.3 * std::sin(kTwoPi * 9.0 * t));
      });
  mix_into(out, glass, 0);
  out.resize(samples(1.0), 0.0);
  return out;
}

Buffer whirr() {
  // The pitch rises one octave, from 110 to 220 Hz, over 1.6 s and then holds. The level fades in
  // over 0.2 s and out over the last 0.6 s, with a tremolo that speeds from 14 to 20 Hz as the
  // pitch rises.
  const double length = 3.0;
  auto freq = [](double t) { return 110.0 * std::pow(2.0, std::min(t / 1.6, 1.0)); };
  auto amp = [=](double t) {
    const double in = std::min(1.0, t / 0.2);
    const double out = std::clamp((length - t) / 0.6, 0.0, 1.0);
    const double spin = 14.0 + 6.0 * std::min(t / 1.6, 1.0);
    return in * out * (0.65 + 0.35 * std::sin(kTwoPi * spin * t));
  };
  Buffer body = sweep(length, Wave::kSaw, freq, amp);
  // A single fixed 900 Hz low-pass softens the whole saw. The sine at four times the pitch (440 to
  // 880 Hz) and the noise band gliding from 1400 to 2400 Hz share the same level curve.
  Biquad lp;
  lp.lowpass(900, 0.9);
  for (double& v : body) v = lp.run(v);
  Buffer shine = sweep(
      length, Wave::kSine, [&](double t) { return 4 * freq(t); }, amp);
  Buffer air = noise_burst(length, 1400, 2400, 0.8, amp, 23);
  return body + scaled(shine, 0.18) + scaled(air, 0.25);
}

Buffer bite() {
  Buffer out;
  // Two chomps 0.15 s apart, each a falling square with a noise burst of its own seed (31, then
  // 32); the second is mixed at 0.8.
  for (int i = 0; i < 2; ++i) {
    Buffer chomp = sweep(0.12, Wave::kSquare, glide(320, 90, 0.09), pluck(0.04));
    mix_into(chomp, noise_burst(0.06, 3500, 900, 0.8, pluck(0.015, 0.001), 31 + i), 0, 0.8);
    mix_into(out, chomp, samples(0.15 * i), i == 0 ? 1.0 : 0.8);
  }
  return out;
}

Buffer crash() {
  // A long noise hiss whose cutoff falls from 7000 to 700 Hz, over a low falling sine thump at
  // 0.9.
  Buffer hiss = noise_burst(0.5, 7000, 700, 0.8, pluck(0.11, 0.001), 41);
  Buffer thump = sweep(0.3, Wave::kSine, glide(95, 45, 0.2), pluck(0.08));
  return hiss + scaled(thump, 0.9);
}

Buffer thud() {
  // A falling sine, with a triangle starting an octave above it at gain 0.35 and a 40 ms noise
  // burst at 0.6.
  Buffer body = sweep(0.3, Wave::kSine, glide(125, 55, 0.18), pluck(0.07));
  Buffer tint = sweep(0.3, Wave::kTriangle, glide(250, 110, 0.18), pluck(0.04));
  return body + scaled(tint, 0.35) +
         scaled(noise_burst(0.04, 1500, 600, 0.7, pluck(0.008), 51), 0.6);
}

// The creature's seamless loop: four plucked steps, each dying to rest
// before the next, so the end joins the start without a seam.
Buffer creature_loop() {
  // Each step is 2048 samples, 8192 in all, which meets the 4096 that main requires of a loop.
  // Phase restarts at 0 and the pluck starts from 0 in every step, and tail falls to 0 over the
  // last 0.012 s, so each step's first and last samples are exactly 0. main skips remove_dc and
  // fade_ends for loops, so this silence at the ends keeps the join clean.
  const int step = 2048;
  const char* notes[] = {"E5", "C5", "G5", "C5"};
  Buffer out(4 * step, 0.0);
  for (int s = 0; s < 4; ++s) {
    const double f = note_freq(notes[s]);
    double phase = 0.0;
    for (int i = 0; i < step; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double tail = std::min(1.0, (step - 1 - i) / (0.012 * kRate));
      const double amp = pluck(0.03)(t) * tail * tail;
      // The pitch sags 4 % over the first 50 ms of each step and then holds.
      const double fr = f * (1.0 - 0.04 * std::min(t / 0.05, 1.0));
      out[s * step + i] =
          amp * (wave(Wave::kTriangle, phase, fr) + 0.3 * wave(Wave::kSquare, phase, fr));
      phase += fr / kRate;
    }
  }
  return out;
}

// --- Output ---------------------------------------------------------------

struct Sound {
  // name is the output file name and must end in .pcm, since the WAV name is made by replacing its
  // last four characters. level scales the loudness target in normalize. loop keeps remove_dc and
  // fade_ends off and requires at least 4096 bytes.
  const char* name;
  std::function<Buffer()> make;
  double level = 1.0;
  bool loop = false;
};

// Returns false if the file cannot be opened, the write is short or fclose fails. fclose runs even
// after a short write.
bool write_file(const std::string& path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Builds a 44-byte little-endian RIFF header before the data. The RIFF size counts everything
// after its own field, 36 + data bytes, so 1000 bytes of sound give 1036 there and a 1044-byte
// file.
bool write_wav(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const uint32_t rate = static_cast<uint32_t>(kRate);
  tag("RIFF");
  u32(static_cast<uint32_t>(36 + bytes.size()));
  tag("WAVE");
  tag("fmt ");
  // Format chunk: 16 bytes, PCM (1), one channel, the sample rate, and a byte rate equal to it
  // because each frame is one byte. Then block align 1 and 8 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  tag("data");
  u32(static_cast<uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
  // An odd data chunk gets a pad byte to keep the file word aligned; the sizes above do not count
  // it.
  if (bytes.size() % 2) out.push_back(0);
  return write_file(path, out.data(), out.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir;
  std::string wav_dir;
  bool report = false;
  // --wav takes the next argument as its folder, and the one argument not starting with '-' is the
  // output folder. Anything else, including a second folder or a trailing --wav, prints the usage
  // and exits with 2.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--wav") && i + 1 < argc) {
      wav_dir = argv[++i];
    } else if (!std::strcmp(argv[i], "--report")) {
      report = true;
    } else if (argv[i][0] != '-' && out_dir.empty()) {
      out_dir = argv[i];
    } else {
      std::fprintf(stderr, "usage: samplegen OUT_DIR [--wav WAV_DIR] [--report]\n");
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: samplegen OUT_DIR [--wav WAV_DIR] [--report]\n");
    return 2;
  }

  // Cartoon voices: a small creature speaks with raised formants.
  const double kCreature = 1.15;
  // level defaults to 1.0 and loop to false, and the voice lambdas capture kCreature by value.
  const std::vector<Sound> sounds = {
      {"pz-sw-a.pcm", [] { return walker_arrives(note_freq("C5")); }},
      {"pz-sw-b.pcm", [] { return walker_arrives(note_freq("D5")); }},
      {"pz-sw-c.pcm", [] { return walker_arrives(note_freq("E5")); }},
      {"pz-sw-d.pcm", [] { return walker_arrives(note_freq("G5")); }},
      {"pz-sw-m.pcm", soft_step, 0.7},
      {"pz-jump.pcm", hop},
      {"level1.pcm",
       [] {
         return tune(
             "G4/1 C5/1 E5/1 G5/1 C6/2 G5/1 E5/1 | F5/1 A5/1 G5/1 E5/1 D5/2 G4/2 | "
             "C5/1 E5/1 D5/1 B4/1 C5/4",
             "C3/2 G3/2 C3/2 G3/2 | F3/2 C4/2 G3/2 B2/2 | C3/2 G2/2 C3/4", 0.176, Wave::kPulse25,
             101);
       },
       0.85},
      {"level2.pcm",
       [] {
         return tune(
             "A4/1 C5/1 E5/1 A5/1 G5/1 E5/1 C5/2 | D5/1 F5/1 A5/1 D6/1 C6/1 A5/1 F5/2 | "
             "E5/1 G#5/1 B5/1 E6/1 A5/4",
             "A2/2 E3/2 A2/2 E3/2 | D3/2 A3/2 D3/2 A3/2 | E3/2 E3/2 A2/4", 0.18, Wave::kSquare,
             201);
       },
       0.85},
      {"level3.pcm",
       [] {
         return tune(
             "F5/1 F5/1 C5/1 F5/1 A5/2 G5/2 | F5/1 E5/1 D5/1 E5/1 C5/4 | "
             "A5/1 Bb5/1 C6/1 A5/1 G5/1 E5/1 F5/2",
             "F3/2 C3/2 F3/2 C3/2 | Bb2/2 F3/2 C3/2 C3/2 | F3/2 C3/2 C3/2 F2/2", 0.19, Wave::kSaw,
             301);
       },
       0.85},
      {"level4.pcm",
       [] {
         return tune(
             "D5/1 F5/1 A5/1 D6/1 C6/1 A5/1 F5/1 A5/1 | Bb4/1 D5/1 F5/1 Bb5/1 A5/1 F5/1 "
             "D5/1 F5/1 | C5/1 E5/1 G5/1 C6/1 E5/1 G5/1 A5/2 | D6/4",
             "D3/2 D3/2 D3/2 D3/2 | Bb2/2 Bb2/2 Bb2/2 Bb2/2 | C3/2 C3/2 A2/4 | D3/4", 0.16,
             Wave::kPulse25, 401);
       },
       0.85},
      {"snakeb.pcm", [] { return bounce(150, 70, 0.16, Wave::kTriangle, 61); }},
      {"ball-d1.pcm", [] { return bounce(280, 150, 0.14, Wave::kTriangle, 62); }},
      {"ball-d2.pcm", [] { return bounce(230, 115, 0.12, Wave::kSine, 63); }},
      {"endlev.pcm", fanfare, 0.9},
      {"hello.pcm",
       [=] {
         return voice("h:80 E:170 l:80 O:260 U:220",
                      {{0, 220}, {250, 300}, {330, 345}, {620, 270}, {830, 190}}, kCreature, 71);
       }},
      {"pz-sw1.pcm",
       [=] {
         return voice(
             "A:100 k r A:120 g b l I:90 k s E:100 d U:90 S g n A:130 f",
             {{0, 260}, {150, 340}, {320, 250}, {500, 370}, {700, 280}, {900, 400}, {1150, 220}},
             kCreature, 72);
       }},
      {"pz-sw2.pcm",
       [=] {
         return voice(
             "p l U:100 r g _:30 s m E:110 k f I:90 d l A:100 g r I:120 k s",
             {{0, 300}, {180, 250}, {360, 380}, {560, 300}, {760, 420}, {1000, 330}, {1250, 240}},
             kCreature, 73);
       }},
      {"pz-sw3.pcm",
       [=] {
         return voice(
             "h A:90 d d I:80 g l E:100 b S U:110 k r A:90 t n I:90 k O:140",
             {{0, 350}, {140, 280}, {300, 400}, {480, 290}, {650, 380}, {850, 450}, {1100, 230}},
             kCreature, 74);
       }},
      {"pzfall.pcm", [] { return whistle_fall(1700, 220, 1.8, Wave::kSine, 81); }, 0.85},
      {"snfall.pcm", [] { return whistle_fall(850, 100, 1.8, Wave::kTriangle, 82); }, 0.85},
      {"sn-jump.pcm", [] { return spring(190, 330, 0.12); }},
      {"snake-ht.pcm", bite},
      {"spinner.pcm", whirr, 0.85},
      {"pzdrops.pcm",
       [] { return sweep(0.2, Wave::kTriangle, glide(1000, 250, 0.17), pluck(0.07)); }},
      {"pzbalhit.pcm", crash},
      {"sw-hit.pcm", thud},
      {"spin-b1.pcm", [] { return bonus_tone("C5"); }},
      {"spin-b2.pcm", [] { return bonus_tone("D5"); }},
      {"spin-b3.pcm", [] { return bonus_tone("E5"); }},
      {"spin-b4.pcm", [] { return bonus_tone("F5"); }},
      {"spin-b5.pcm", [] { return bonus_tone("G5"); }},
      {"spin-b6.pcm", [] { return bonus_tone("A5"); }},
      {"spin-b7.pcm", [] { return bonus_tone("B5"); }},
      {"spin-b8.pcm", [] { return bonus_tone("C6"); }},
      {"sns.pcm", creature_loop, 0.8, true},
      {"exlife.pcm", jingle},
      {"greenb.pcm", freeze_chime},
  };

  size_t total = 0;
  bool ok = true;
  if (report)
    std::printf("%-13s %7s %6s %4s %4s %6s %5s %5s\n", "file", "bytes", "secs", "min", "max",
                "mean", "loud", "ends");
  // The steps run in a fixed order. The length is made even first, and remove_dc takes out any
  // offset before normalize measures peaks. fade_ends runs after normalize so the first and last
  // samples are exactly 0, which to_bytes turns into 128. Loops skip both steps, so their ends
  // stay as made.
  for (const Sound& s : sounds) {
    Buffer b = s.make();
    if (b.size() % 2) b.push_back(0.0);  // the game keeps only even lengths
    if (!s.loop) remove_dc(b);
    normalize(b, s.level);
    if (!s.loop) fade_ends(b);
    const std::vector<uint8_t> bytes = to_bytes(b);
    total += bytes.size();

    // loud is the largest RMS around 128 over 50 ms windows stepped by half a window. It is
    // computed even without --report.
    const auto [lo, hi] = std::minmax_element(bytes.begin(), bytes.end());
    double mean = 0;
    for (uint8_t v : bytes) mean += v;
    mean /= static_cast<double>(bytes.size());
    double loud = 0;
    const int window = samples(0.05);
    for (size_t i = 0; i + window <= bytes.size(); i += window / 2) {
      double sum = 0;
      for (int j = 0; j < window; ++j) sum += (bytes[i + j] - 128.0) * (bytes[i + j] - 128.0);
      loud = std::max(loud, std::sqrt(sum / window));
    }
    if (report) {
      std::printf("%-13s %7zu %6.2f %4d %4d %6.2f %5.1f %3d,%3d\n", s.name, bytes.size(),
                  static_cast<double>(bytes.size()) / kRate, *lo, *hi, mean, loud, bytes.front(),
                  bytes.back());
    }
    // A sound must start and end on 128, the byte for silence, and must not reach the extreme
    // bytes. A sound that fails is still written, but the run ends with 1.
    if (bytes.front() != 128 || bytes.back() != 128 || *lo == 0 || *hi == 255) {
      std::fprintf(stderr, "samplegen: %s would click or clip\n", s.name);
      ok = false;
    }
    if (s.loop && bytes.size() < 4096) {
      std::fprintf(stderr, "samplegen: %s is shorter than one block\n", s.name);
      ok = false;
    }
    // A failed write stops at once with 1, unlike the checks above.
    if (!write_file(out_dir + "/" + s.name, bytes.data(), bytes.size())) {
      std::fprintf(stderr, "samplegen: cannot write %s/%s\n", out_dir.c_str(), s.name);
      return 1;
    }
    if (!wav_dir.empty()) {
      std::string wav = wav_dir + "/" + s.name;
      // Swaps the .pcm ending for .wav.
      wav.replace(wav.size() - 4, 4, ".wav");
      if (!write_wav(wav, bytes)) {
        std::fprintf(stderr, "samplegen: cannot write %s\n", wav.c_str());
        return 1;
      }
    }
  }
  if (report)
    std::printf("total %zu bytes (%.1f s) of 1228800\n", total, static_cast<double>(total) / kRate);
  // The summed byte count of all sounds must not pass 1,228,800.
  if (total > 1228800) {
    std::fprintf(stderr, "samplegen: %zu bytes do not fit the store of 1,228,800\n", total);
    ok = false;
  }
  return ok ? 0 : 1;
}
