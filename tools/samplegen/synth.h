// A small synthesizer for the game's sound samples: band-limited oscillators,
// envelopes, filters, a formant voice and a note sequencer. Everything is
// computed in doubles at 22,222 samples per second and turned into unsigned
// 8-bit bytes at the end. No randomness but our own seeded generator, so the
// same source always gives the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr double kRate = 22222.0;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
// Harmonics above this are left out (the output's top is 11,111 Hz); the
// last quarter below it fades them in gently so a glide does not click.
inline constexpr double kHarmonicCeiling = 9500.0;

using Buffer = std::vector<double>;

inline int samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

// xorshift64*: our own noise, the same on every machine.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double next() {  // -1 .. 1
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0;
  }

 private:
  uint64_t state_;
};

enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse25, kPulse12 };

// One sample of a band-limited wave at `phase` (in cycles) for frequency f.
double wave(Wave w, double phase, double f);

// Second-order filter (the usual audio cookbook forms).
class Biquad {
 public:
  void bandpass(double centre, double q);  // 0 dB at the centre
  void lowpass(double cutoff, double q);
  void highpass(double cutoff, double q);
  double run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, decay to sustain, release after the held time; smooth curves.
struct Envelope {
  double attack = 0.005;
  double decay = 0.08;
  double sustain = 0.7;
  double release = 0.05;
  double at(double t, double held) const;
};

// Adds `b` into `a` from sample `at`, growing `a` as needed.
void mix_into(Buffer& a, const Buffer& b, int at, double gain = 1.0);

// --- Instruments ----------------------------------------------------------

struct Tone {
  Wave wave = Wave::kSine;
  Envelope env;
  double vibrato_depth = 0.0;   // fraction of the frequency
  double vibrato_rate = 5.5;    // Hz
  double vibrato_delay = 0.12;  // seconds before the vibrato sets in
};

// A held note of `held` seconds plus its release.
Buffer note(const Tone& tone, double freq, double held);
// A bell or mallet: inharmonic partials, each dying away at its own rate.
Buffer bell(double freq, double seconds, double brightness = 1.0);
// A brass-like note whose tone opens up with its loudness.
Buffer brass(double freq, double held, double release = 0.12);

// Frequency of a note name such as "C5", "F#4", "Bb3".
double note_freq(const std::string& name);

// A line of notes "C5/2 E5/1 r/1 ...": note name or r (rest) / length in
// steps of `step` seconds. Each note goes through `play`.
template <class Play>
Buffer sequence(const std::string& line, double step, Play play);

// --- Voice ----------------------------------------------------------------

// Speech-like sounds from a phoneme line ("h E:140 l O:320", vowels
// A E I O U @, consonants h s S f k t p b d g m n l r, _ for a pause; ":ms"
// sets a duration) and a pitch contour of (milliseconds, Hz) points.
struct PitchPoint {
  double ms;
  double hz;
};
Buffer voice(const std::string& phonemes, const std::vector<PitchPoint>& pitch,
             double formant_scale, uint64_t seed);

// --- Finishing ------------------------------------------------------------

// Levels a sound: its loudest 50 ms get the common loudness (times `level`)
// unless that would push a peak past 94 % of the range.
void normalize(Buffer& b, double level = 1.0);
// Removes any slow offset so the sound swings about the middle.
void remove_dc(Buffer& b);
// Raised-cosine fades at both ends, so the sound starts and ends at rest.
void fade_ends(Buffer& b, double in_seconds = 0.003, double out_seconds = 0.006);
// Unsigned 8-bit bytes around 128, rounded, never clipped.
std::vector<uint8_t> to_bytes(const Buffer& b);

template <class Play>
Buffer sequence(const std::string& line, double step, Play play) {
  Buffer out;
  double t = 0;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '|')) ++pos;
    if (pos >= line.size()) break;
    size_t end = line.find_first_of(" |", pos);
    if (end == std::string::npos) end = line.size();
    const std::string token = line.substr(pos, end - pos);
    pos = end;
    const size_t slash = token.find('/');
    const std::string name = token.substr(0, slash);
    const double steps = slash == std::string::npos ? 1.0 : std::stod(token.substr(slash + 1));
    const double held = steps * step;
    if (name != "r") {
      Buffer n = play(note_freq(name), held);
      mix_into(out, n, samples(t));
    }
    t += held;
  }
  if (static_cast<int>(out.size()) < samples(t)) out.resize(samples(t), 0.0);
  return out;
}

}  // namespace synth
