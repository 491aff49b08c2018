/*
 * Generates mono sound as buffers of doubles at kRate and finishes them as unsigned bytes. wave()
 * draws one sample of a shape from a phase counted in cycles. Every shape but the sine is built
 * from harmonics that fade out below kHarmonicCeiling. note(), bell(), brass() and voice() advance
 * such a phase sample by sample, shaped by Envelope::at or their own decays, and mix_into lays
 * buffers over one another at sample offsets. voice() first turns a phoneme line into timed keys
 * and then renders by interpolating between them, filtering through a Biquad and a chain of
 * resonators. remove_dc, normalize, fade_ends and to_bytes turn a finished buffer into 8-bit
 * samples centred on 128.
 */
#include "synth.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace synth {

namespace {

// Sum of sin(2 pi k phase) * weight(k) over the harmonics k that fit below
// the ceiling, by the recurrence sin(kx) = 2 cos(x) sin((k-1)x) - sin((k-2)x).
template <class Weight>
double harmonics(double phase, double f, Weight weight) {
  // Only harmonics with k * f below the ceiling are summed. Those in the top quarter below it fade
  // linearly to zero, so a harmonic enters or leaves without a step as the pitch moves; at 0.875
  // of the ceiling a harmonic gets half its weight. The recurrence needs one cos and one sin per
  // call. When f is at or above the ceiling nothing is summed and the result is 0.
  const double x = kTwoPi * phase;
  const double c = 2.0 * std::cos(x);
  double s_prev = 0.0;     // sin(0 x)
  double s = std::sin(x);  // sin(1 x)
  double sum = 0.0;
  const double fade_from = 0.75 * kHarmonicCeiling;
  for (int k = 1; k * f < kHarmonicCeiling; ++k) {
    double w = weight(k);
    const double fk = k * f;
    if (fk > fade_from) w *= (kHarmonicCeiling - fk) / (kHarmonicCeiling - fade_from);
    sum += w * s;
    const double next = c * s - s_prev;
    s_prev = s;
    s = next;
  }
  return sum;
}

// The sum of sin(kx)/k scaled by 2/pi is a band-limited ramp falling from about +1 just after
// phase 0 to about -1 just before phase 1.
double saw(double phase, double f) {
  return (2.0 / kPi) * harmonics(phase, f, [](int k) { return 1.0 / k; });
}

}  // namespace

double wave(Wave w, double phase, double f) {
  // The phase is wrapped into [0, 1), and f only sets how many harmonics each shape keeps. Sine is
  // a single pure partial and ignores f.
  phase -= std::floor(phase);
  switch (w) {
    case Wave::kSine:
      return std::sin(kTwoPi * phase);
    case Wave::kTriangle:
      // Odd harmonics with alternating signs (+ for k = 1, - for 3, + for 5) and 1/k^2 weights;
      // 8/pi^2 makes the full series peak at 1.
      return (8.0 / (kPi * kPi)) * harmonics(phase, f, [](int k) {
               if (k % 2 == 0) return 0.0;
               return (((k - 1) / 2) % 2 ? -1.0 : 1.0) / (static_cast<double>(k) * k);
             });
    case Wave::kSquare:
      // Odd harmonics at 1/k; 4/pi scales the full series to plus or minus 1.
      return (4.0 / kPi) * harmonics(phase, f, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
    case Wave::kSaw:
      return saw(phase, f);
    case Wave::kPulse25:
      // Two saws a quarter cycle apart subtract to a pulse that is ideally +0.5 for three quarters
      // of the cycle and -1.5 for the rest, so its mean is 0 and its peak 1.5. The eighth-cycle
      // version below is +0.25 and -1.75.
      return saw(phase, f) - saw(phase + 0.25, f);
    case Wave::kPulse12:
      return saw(phase, f) - saw(phase + 0.125, f);
  }
  return 0.0;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Every coefficient is divided by a0 so the filter runs with a0 = 1; a0 itself is not stored.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::bandpass(double centre, double q) {
  // Clamping keeps the centre between 20 Hz and 0.47 of the rate, so w stays under pi and alpha
  // stays positive. With b0 = alpha the gain at the centre is 1, and a larger q narrows the band.
  centre = std::clamp(centre, 20.0, kRate * 0.47);
  const double w = kTwoPi * centre / kRate;
  const double alpha = std::sin(w) / (2.0 * q);
  set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
}

void Biquad::lowpass(double cutoff, double q) {
  // At 0 Hz the numerator sums to 2(1 - c) and the denominator to 2 - 2c, so the gain there is
  // exactly 1; q sets the resonance at the cutoff.
  cutoff = std::clamp(cutoff, 20.0, kRate * 0.47);
  const double w = kTwoPi * cutoff / kRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::highpass(double cutoff, double q) {
  // The numerator sums to 0, so 0 Hz is blocked. At the Nyquist frequency both sides come to 2(1 +
  // c), giving gain 1.
  cutoff = std::clamp(cutoff, 20.0, kRate * 0.47);
  const double w = kTwoPi * cutoff / kRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  set((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

double Envelope::at(double t, double held) const {
  // While held, the level rises by smoothstep over attack and then decays towards sustain with
  // time constant decay / 3, so it is about 95 % of the way there after decay seconds. decay is
  // floored at 1e-4 to avoid dividing by zero. After held, the level reached at held falls by a
  // mirrored smoothstep to 0 over release, so a note released mid-attack fades from where it got.
  // A release of 0 gives silence at once.
  auto level_while_held = [&](double u) {
    if (u < attack) {
      const double x = u / attack;
      return x * x * (3.0 - 2.0 * x);  // smooth start
    }
    const double d = u - attack;
    return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4) * 3.0);
  };
  if (t < 0) return 0.0;
  if (t <= held) return level_while_held(t);
  const double r = t - held;
  if (r >= release) return 0.0;
  const double x = 1.0 - r / release;
  return level_while_held(held) * x * x * (3.0 - 2.0 * x);
}

void mix_into(Buffer& a, const Buffer& b, int at, double gain) {
  // A negative offset drops b entirely. Otherwise a grows with zeros to hold b at its offset, and
  // b's samples, times gain, are added to what is there.
  if (at < 0) return;
  if (a.size() < b.size() + at) a.resize(b.size() + at, 0.0);
  for (size_t i = 0; i < b.size(); ++i) a[at + i] += gain * b[i];
}

Buffer note(const Tone& tone, double freq, double held) {
  // The buffer covers the held time plus the release. Vibrato starts after vibrato_delay and grows
  // linearly to full depth over 0.15 s. The bent frequency drives both the phase step and the
  // harmonic limit.
  const int n = samples(held + tone.env.release);
  Buffer out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    double f = freq;
    if (tone.vibrato_depth > 0 && t > tone.vibrato_delay) {
      const double grow = std::min(1.0, (t - tone.vibrato_delay) / 0.15);
      f *= 1.0 + grow * tone.vibrato_depth * std::sin(kTwoPi * tone.vibrato_rate * t);
    }
    out[i] = tone.env.at(t, held) * wave(tone.wave, phase, f);
    phase += f / kRate;
  }
  return out;
}

Buffer bell(double freq, double seconds, double brightness) {
  // Partial ratios and decay times of a small bright bar.
  static constexpr double kRatio[] = {1.0, 2.0, 3.01, 4.2, 5.43};
  static constexpr double kGain[] = {1.0, 0.45, 0.22, 0.14, 0.08};
  static constexpr double kDecay[] = {1.0, 0.55, 0.35, 0.22, 0.15};
  // Each partial is a plain sine with a 2 ms linear attack and its own exponential decay. Partials
  // at or above the ceiling are skipped, and brightness scales all but the fundamental. For a 0.5
  // s bell the fundamental's time constant is 0.5 * 0.32 = 0.16 s, so by the end it has fallen to
  // about exp(-3.125), 4 %. The sum is not normalised: at brightness 1 the gains add to 1.89.
  const int n = samples(seconds);
  Buffer out(n, 0.0);
  for (int p = 0; p < 5; ++p) {
    const double f = freq * kRatio[p];
    if (f >= kHarmonicCeiling) continue;
    const double g = kGain[p] * (p == 0 ? 1.0 : brightness);
    const double tau = seconds * 0.32 * kDecay[p];
    for (int i = 0; i < n; ++i) {
      const double t = i / kRate;
      const double attack = std::min(1.0, t / 0.002);
      out[i] += g * attack * std::exp(-t / tau) * std::sin(kTwoPi * f * t);
    }
  }
  return out;
}

Buffer brass(double freq, double held, double release) {
  // The harmonic limit top rises with the envelope, from 1.5 f when silent (the fundamental only)
  // to 10.5 f at full level (ten harmonics), and never passes the ceiling. A vibrato of 0.6 % at
  // 5.2 Hz joins after 0.15 s.
  Envelope env{0.03, 0.12, 0.8, release};
  const int n = samples(held + release);
  Buffer out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double e = env.at(t, held);
    double f = freq;
    if (t > 0.15) f *= 1.0 + 0.006 * std::sin(kTwoPi * 5.2 * t);
    // The tone brightens with the loudness, as a horn does.
    const double top = f * (1.5 + 9.0 * e);
    const double x = kTwoPi * phase;
    double sum = 0.0;
    for (int k = 1; k * f < std::min(top, kHarmonicCeiling); ++k) sum += std::sin(k * x) / k;
    out[i] = e * sum * (2.0 / kPi);
    phase += f / kRate;
  }
  return out;
}

double note_freq(const std::string& name) {
  // A name is a letter, an optional '#' or 'b', then the octave read by atoi. The MIDI number is
  // 12 * (octave + 1) plus the semitone, so A4 is 69 and gives 440 Hz, and C5 is 72, about 523.25
  // Hz. A name shorter than two characters or with a letter outside A to G throws.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::runtime_error("bad note " + name);
  int semis = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  const int octave = std::atoi(name.c_str() + i);
  const int midi = 12 * (octave + 1) + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// --- Voice ----------------------------------------------------------------

namespace {

// A formant resonator with unity gain at 0 Hz; several in a row shape a
// vowel the way the throat and mouth do.
class Resonator {
 public:
  void tune(double freq, double bandwidth) {
    // The bandwidth sets r, how fast the ringing dies, and b and c place the two poles at freq. a
    // = 1 - b - c makes a steady input come out unchanged, which is the unity gain at 0 Hz.
    const double r = std::exp(-kPi * bandwidth / kRate);
    c_ = -r * r;
    b_ = 2.0 * r * std::cos(kTwoPi * freq / kRate);
    a_ = 1.0 - b_ - c_;
  }
  double run(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// A point on the voice's timeline at ms milliseconds, holding three formant frequencies and the
// amount of each source. The renderer interpolates linearly between neighbouring keys.
struct Key {
  double ms;
  double f1, f2, f3;
  double voiced;  // glottal buzz through the formants
  double breath;  // noise through the formants
  double hiss;    // noise through its own band
  double hiss_hz;
};

struct Formants {
  double f1, f2, f3;
};

// Fills out only for the six vowel letters and leaves it untouched otherwise, which next_vowel
// relies on to keep its default.
bool vowel_formants(char c, Formants& out) {
  switch (c) {
    case 'A':
      out = {730, 1090, 2440};
      return true;
    case 'E':
      out = {530, 1840, 2480};
      return true;
    case 'I':
      out = {300, 2200, 2950};
      return true;
    case 'O':
      out = {570, 840, 2410};
      return true;
    case 'U':
      out = {330, 870, 2240};
      return true;
    case '@':
      out = {640, 1190, 2390};
      return true;
    default:
      return false;
  }
}

struct Phone {
  char c;
  double ms;  // < 0: the phoneme's own length
};

// Splits on spaces, skipping runs of them. A token's first character is the phoneme and any number
// after a colon its length in ms, so "A:100" gives {'A', 100} and "k" gives {'k', -1}. A bad
// number makes std::stod throw.
std::vector<Phone> parse_phones(const std::string& line) {
  std::vector<Phone> out;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    const std::string tok = line.substr(pos, end - pos);
    pos = end;
    Phone p{tok[0], -1.0};
    const size_t colon = tok.find(':');
    if (colon != std::string::npos) p.ms = std::stod(tok.substr(colon + 1));
    out.push_back(p);
  }
  return out;
}

}  // namespace

Buffer voice(const std::string& phonemes, const std::vector<PitchPoint>& pitch,
             double formant_scale, uint64_t seed) {
  const std::vector<Phone> phones = parse_phones(phonemes);
  // The vowel that a consonant leads into colours its breath and burst.
  auto next_vowel = [&](size_t i) {
    // Looks from i onward for the first vowel, and falls back to a neutral 500, 1500, 2500 Hz when
    // none follows.
    Formants f{500, 1500, 2500};
    for (size_t j = i; j < phones.size(); ++j) {
      if (vowel_formants(phones[j].c, f)) break;
    }
    return f;
  };

  std::vector<Key> keys;
  // The timeline opens with a silent key at 0 ms on the neutral formants, so the first sound
  // glides in from silence.
  keys.push_back({0, 500, 1500, 2500, 0, 0, 0, 3000});
  double t = 0;
  auto hold = [&](double at, Formants f, double voiced, double breath, double hiss, double hz) {
    keys.push_back({at, f.f1, f.f2, f.f3, voiced, breath, hiss, hz});
  };
  for (size_t i = 0; i < phones.size(); ++i) {
    const Phone& p = phones[i];
    Formants f{};
    if (vowel_formants(p.c, f)) {
      // A vowel defaults to 130 ms and reaches its targets min(25, d/3) ms in, then holds them.
      // That is 25 ms for the default and 20 ms for a 60 ms vowel. The glide comes from
      // interpolating with the previous key.
      const double d = p.ms > 0 ? p.ms : 130;
      // Front vowels come out of the resonators weaker; even them out.
      const double g = p.c == 'I' ? 1.8 : p.c == 'E' ? 1.5 : p.c == 'U' ? 1.3 : 1.0;
      hold(t + std::min(25.0, d / 3), f, g, 0.02, 0, 3000);
      hold(t + d, f, g, 0.02, 0, 3000);
      t += d;
      continue;
    }
    const Formants v = next_vowel(i + 1);
    switch (p.c) {
      case 'h': {
        const double d = p.ms > 0 ? p.ms : 60;
        // h is breath noise already shaped by the coming vowel's formants.
        hold(t + 8, v, 0, 0.45, 0, 3000);
        hold(t + d, v, 0, 0.45, 0, 3000);
        t += d;
        break;
      }
      case 's':
      case 'S':
      case 'f': {
        // Hiss through its own band, at 5200 Hz for s, 2700 for S and 4000 for f, with f quieter.
        // It fades in over 12 ms and out in the last 10.
        const double d = p.ms > 0 ? p.ms : (p.c == 'f' ? 70 : 90);
        const double hz = p.c == 's' ? 5200 : p.c == 'S' ? 2700 : 4000;
        const double amp = p.c == 'f' ? 0.18 : 0.32;
        hold(t + 12, v, 0, 0, amp, hz);
        hold(t + d - 10, v, 0, 0, amp, hz);
        t += d;
        break;
      }
      case 'k':
      case 't':
      case 'p':
      case 'b':
      case 'd':
      case 'g': {
        // A plosive is a closure with the first formant pulled down to 200 Hz, during which b, d
        // and g keep a faint buzz. A burst of hiss follows 2 ms after it in the coming vowel's
        // formants, then a short breath for k, t and p. With the defaults a k puts keys at t + 6,
        // 45, 47 and 57 ms and moves t on by 45 + 14 = 59 ms.
        const bool voiced = p.c == 'b' || p.c == 'd' || p.c == 'g';
        const double closure = p.ms > 0 ? p.ms : (voiced ? 35 : 45);
        const double hz = (p.c == 'k' || p.c == 'g')   ? 2200
                          : (p.c == 't' || p.c == 'd') ? 4300
                                                       : 900;
        const Formants shut{200, v.f2 * 0.8, v.f3};
        hold(t + 6, shut, voiced ? 0.12 : 0, 0, 0, hz);
        hold(t + closure, shut, voiced ? 0.12 : 0, 0, 0, hz);
        hold(t + closure + 2, v, voiced ? 0.3 : 0, 0, voiced ? 0.25 : 0.55, hz);
        hold(t + closure + 12, v, voiced ? 0.3 : 0, voiced ? 0 : 0.3, 0.1, hz);
        t += closure + 14;
        break;
      }
      case 'm':
      case 'n': {
        // Nasals and liquids are voiced holds on fixed formants of their own, reached 15 ms in.
        const double d = p.ms > 0 ? p.ms : 60;
        const Formants nasal = p.c == 'm' ? Formants{250, 1100, 2300} : Formants{250, 1700, 2500};
        hold(t + 15, nasal, 0.45, 0, 0, 3000);
        hold(t + d, nasal, 0.45, 0, 0, 3000);
        t += d;
        break;
      }
      case 'l':
      case 'r': {
        const double d = p.ms > 0 ? p.ms : 60;
        const Formants liquid = p.c == 'l' ? Formants{360, 1300, 2700} : Formants{420, 1250, 1650};
        hold(t + 15, liquid, 0.7, 0, 0, 3000);
        hold(t + d, liquid, 0.7, 0, 0, 3000);
        t += d;
        break;
      }
      case '_':
      default: {
        // '_' and any unknown letter are silence, 60 ms by default, on the coming vowel's
        // formants.
        const double d = p.ms > 0 ? p.ms : 60;
        hold(t + 10, v, 0, 0, 0, 3000);
        hold(t + d, v, 0, 0, 0, 3000);
        t += d;
        break;
      }
    }
  }
  // A last silent key 30 ms after the end fades everything out on the last formants. t gets 40 ms,
  // so 10 ms of silence follow that key before the buffer ends.
  hold(t + 30, Formants{keys.back().f1, keys.back().f2, keys.back().f3}, 0, 0, 0, 3000);
  t += 40;

  const int n = samples(t / 1000.0);
  Buffer out(n, 0.0);
  Noise noise(seed);
  Resonator form[5];
  // The fourth and fifth formants stay fixed, only scaled with the voice; the first three are
  // retuned every 16 samples below.
  form[3].tune(3500 * formant_scale, 250);
  form[4].tune(4500 * formant_scale, 300);
  Biquad hiss_band;
  double phase = 0.0;
  double last_shaped = 0.0;
  size_t k = 0;
  size_t pk = 0;
  for (int i = 0; i < n; ++i) {
    const double ms = i * 1000.0 / kRate;
    while (k + 1 < keys.size() && keys[k + 1].ms <= ms) ++k;
    const Key& a = keys[k];
    const Key& b = k + 1 < keys.size() ? keys[k + 1] : keys[k];
    const double span = b.ms - a.ms;
    const double x = span > 0 ? std::clamp((ms - a.ms) / span, 0.0, 1.0) : 1.0;
    auto mix = [&](double u, double v) { return u + (v - u) * x; };

    while (pk + 1 < pitch.size() && pitch[pk + 1].ms <= ms) ++pk;
    // Pitch glides exponentially between points. Before the first point y clamps to 0, and after
    // the last the value holds. With no points the voice sits at 200 Hz.
    double f0 = pitch.empty() ? 200.0 : pitch[pk].hz;
    if (pk + 1 < pitch.size()) {
      const double s = pitch[pk + 1].ms - pitch[pk].ms;
      const double y = s > 0 ? std::clamp((ms - pitch[pk].ms) / s, 0.0, 1.0) : 1.0;
      f0 = pitch[pk].hz * std::pow(pitch[pk + 1].hz / pitch[pk].hz, y);
    }
    f0 *= 1.0 + 0.012 * std::sin(kTwoPi * 5.0 * ms / 1000.0);  // a living voice wavers

    if (i % 16 == 0) {
      form[0].tune(mix(a.f1, b.f1) * formant_scale, 80);
      form[1].tune(mix(a.f2, b.f2) * formant_scale, 100);
      form[2].tune(mix(a.f3, b.f3) * formant_scale, 150);
      hiss_band.bandpass(mix(a.hiss_hz, b.hiss_hz), 1.6);
    }
    const double r = noise.next();
    // A band-limited saw buzz plus noise, each weighted by its interpolated amount, passes through
    // all five resonators in series.
    const double source =
        mix(a.voiced, b.voiced) * wave(Wave::kSaw, phase, f0) + mix(a.breath, b.breath) * r * 1.6;
    double shaped = source;
    for (Resonator& stage : form) shaped = stage.run(shaped);
    // The sound leaving the lips rises with frequency.
    const double lips = shaped - 0.85 * last_shaped;
    last_shaped = shaped;
    // Differencing with 0.85 of the previous sample passes 0.15 at 0 Hz and 1.85 at Nyquist. The
    // hiss band skips the resonators and this step, drawing on the same noise value r.
    out[i] = 2.0 * lips + mix(a.hiss, b.hiss) * hiss_band.run(r) * 2.0;
    phase += f0 / kRate;
  }
  return out;
}

// --- Finishing ------------------------------------------------------------

void normalize(Buffer& b, double level) {
  // Empty or all-zero buffers are left alone.
  if (b.empty()) return;
  double peak = 0.0;
  for (double v : b) peak = std::max(peak, std::abs(v));
  if (peak <= 0.0) return;
  const int window = samples(0.05);
  double loudest = 0.0;
  double sum = 0.0;
  // A running sum of squares over the last 50 ms finds the loudest window. It is always divided by
  // the full window, so the first 50 ms count as quieter. The max with 0 keeps rounding from
  // making the sum negative.
  for (size_t i = 0; i < b.size(); ++i) {
    sum += b[i] * b[i];
    if (static_cast<int>(i) >= window) sum -= b[i - window] * b[i - window];
    loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / window));
  }
  constexpr double kLoudness = 0.40;  // RMS of the loudest 50 ms, full scale 1
  constexpr double kPeak = 0.94;
  constexpr double kKnee = 0.72;   // peaks above this are rounded off
  constexpr double kSquash = 1.4;  // at most this much beyond the peak
  // The gain is the smaller of two: the one that puts the peak at 0.94 allowed 1.4 times over, and
  // the one that brings the loudest 50 ms to level * 0.40. For example, peak 0.5 and loudest 0.1
  // at level 1 give min(1.88 * 1.4, 4.0) = 2.632. The peak becomes 1.316, and the knee bends it to
  // 0.72 + 0.22 * tanh(2.71), about 0.938.
  double gain = kPeak / peak;
  if (loudest > 0) gain = std::min(gain * kSquash, level * kLoudness / loudest);
  for (double& v : b) {
    v *= gain;
    const double a = std::abs(v);
    // Because tanh stays below 1, no sample goes beyond plus or minus 0.94, which to_bytes maps to
    // bytes 9 to 247.
    if (a > kKnee) {
      // A soft knee: loud peaks bend towards 94 % instead of being cut.
      const double room = kPeak - kKnee;
      v = std::copysign(kKnee + room * std::tanh((a - kKnee) / room), v);
    }
  }
}

// y = x - x1 + r * y1 subtracts the previous input and keeps r of the previous output, a pole just
// below 1. So a constant input decays to 0 while audible frequencies pass.
void remove_dc(Buffer& b) {
  // A first-order high-pass at about 20 Hz.
  const double r = 1.0 - kTwoPi * 20.0 / kRate;
  double x1 = 0.0;
  double y1 = 0.0;
  for (double& v : b) {
    const double y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

// Raised-cosine fades over in_seconds and out_seconds, each capped at half the buffer. The factor
// is 0 at i = 0, so the first and last samples become exactly 0. A buffer shorter than two samples
// is left as it is.
void fade_ends(Buffer& b, double in_seconds, double out_seconds) {
  const int n = static_cast<int>(b.size());
  const int fin = std::min(n / 2, samples(in_seconds));
  const int fout = std::min(n / 2, samples(out_seconds));
  for (int i = 0; i < fin; ++i) b[i] *= 0.5 - 0.5 * std::cos(kPi * i / fin);
  for (int i = 0; i < fout; ++i) b[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / fout);
}

std::vector<uint8_t> to_bytes(const Buffer& b) {
  std::vector<uint8_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    // 0.0 maps to 128 and +1.0 to 255, while -1.0 would be 1. The clamp keeps every byte between 1
    // and 255.
    const double v = std::clamp(128.0 + 127.0 * b[i], 1.0, 255.0);
    out[i] = static_cast<uint8_t>(std::lround(v));
  }
  return out;
}

}  // namespace synth
