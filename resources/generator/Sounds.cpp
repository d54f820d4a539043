// The game's nine sounds, synthesised note by note into 16-bit mono PCM WAV files.
//
// Every note has its own attack and release, so nothing clicks; every sound is scaled to a set
// peak below full scale, so nothing clips. Sounds heard many times a round (the key click, the
// falling word) are kept quieter than the rest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Generator.h"

namespace gen {
namespace {

constexpr int kRate = 22050;
constexpr double kPeak = 0.80;       // of full scale
constexpr double kQuietPeak = 0.45;  // for the sounds heard on every key or word
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Note names used below, as MIDI numbers.
enum : int { G3 = 55, C4 = 60, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71,
             C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, C6 = 84, D6 = 86, E6 = 88 };

class Track {
 public:
  explicit Track(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0) {}

  // Adds `voice(t)` (t in seconds from the note's start) for `length` seconds from `start`.
  void Add(double start, double length, const std::function<double(double)>& voice) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      samples_[first + i] += voice(static_cast<double>(i) / kRate);
    }
  }

  // Scales to `peakLevel` of full scale and writes the WAV file.
  bool Write(const std::string& path, double peakLevel = kPeak) const {
    double peak = 0.0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    const double gain = peak > 0.0 ? peakLevel / peak : 0.0;

    std::vector<std::int16_t> pcm(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const double v = std::clamp(samples_[i] * gain, -1.0, 1.0);
      pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto u32 = [&out](std::uint32_t v) {
      const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
      out.write(b, 4);
    };
    const auto u16 = [&out](std::uint16_t v) {
      const char b[2] = {char(v & 0xFF), char(v >> 8)};
      out.write(b, 2);
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);          // format chunk size
    u16(1);           // PCM
    u16(1);           // mono
    u32(kRate);
    u32(kRate * 2);   // bytes per second
    u16(2);           // bytes per frame
    u16(16);          // bits per sample
    out.write("data", 4);
    u32(dataBytes);
    for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
    out.close();
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    return true;
  }

 private:
  std::vector<double> samples_;
};

// Envelope: linear attack, exponential decay with time constant `decay`, and a linear release
// over the last `release` seconds of a note `length` seconds long.
double Envelope(double t, double length, double attack, double decay, double release) {
  double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  const double tail = length - t;
  if (tail < release) e *= std::max(0.0, tail / release);
  return e;
}

// A bell: a few partials, the upper ones slightly stretched and dying faster.
std::function<double(double)> Bell(double f, double length, double amp, double decay = 0.35) {
  return [=](double t) {
    const double e = Envelope(t, length, 0.004, decay, 0.03);
    const double upper = std::exp(-t / (decay * 0.35));
    return amp * e *
           (std::sin(kTwoPi * f * t) + 0.35 * upper * std::sin(kTwoPi * 2.0 * f * t) +
            0.12 * upper * std::sin(kTwoPi * 3.01 * f * t) + 0.05 * upper * std::sin(kTwoPi * 4.2 * f * t));
  };
}

// A soft mallet: fundamental and a touch of octave, short decay.
std::function<double(double)> Mallet(double f, double length, double amp, double decay = 0.12) {
  return [=](double t) {
    const double e = Envelope(t, length, 0.003, decay, 0.02);
    return amp * e * (std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2.0 * f * t));
  };
}

// A mellow brass-like tone: falling harmonic series, a gentle swell and an optional vibrato.
std::function<double(double)> Horn(double f, double length, double amp, double vibrato = 0.0) {
  return [=](double t) {
    const double attack = 0.025;
    double e = t < attack ? t / attack : 0.78 + 0.22 * std::exp(-(t - attack) / 0.08);
    const double release = std::min(0.09, length * 0.4);
    if (length - t < release) e *= std::max(0.0, (length - t) / release);
    // Vibrato fades in, so short notes stay steady.
    const double depth = vibrato * std::min(1.0, t / 0.25);
    const double phase = kTwoPi * f * t + depth * std::sin(kTwoPi * 5.5 * t);
    static constexpr double kHarmonics[] = {1.0, 0.55, 0.38, 0.24, 0.15, 0.09, 0.05};
    double s = 0.0;
    for (int n = 1; n <= 7; ++n) {
      if (n * f > kRate * 0.42) break;
      s += kHarmonics[n - 1] * std::sin(n * phase);
    }
    return amp * e * s;
  };
}

// Deterministic noise, so every build writes the same files.
class Noise {
 public:
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

bool Start(const std::string& path) {
  // A bright welcome: a quick rising arpeggio that opens into a ringing chord.
  Track tr(1.25);
  const int run[] = {C5, E5, G5};
  for (int i = 0; i < 3; ++i) tr.Add(0.10 * i, 0.30, Bell(Midi(run[i]), 0.30, 0.55, 0.18));
  tr.Add(0.30, 0.95, Bell(Midi(C6), 0.95, 0.60, 0.40));
  tr.Add(0.30, 0.95, Bell(Midi(G5), 0.95, 0.30, 0.40));
  tr.Add(0.30, 0.95, Bell(Midi(E5), 0.95, 0.25, 0.40));
  tr.Add(0.30, 0.95, Bell(Midi(C5), 0.95, 0.20, 0.45));
  return tr.Write(path);
}

bool Select(const std::string& path) {
  // Two quick chime notes, a fifth apart.
  Track tr(0.42);
  tr.Add(0.00, 0.20, Bell(Midi(G5), 0.20, 0.50, 0.10));
  tr.Add(0.07, 0.35, Bell(Midi(D6), 0.35, 0.55, 0.13));
  return tr.Write(path);
}

bool Type(const std::string& path) {
  // A soft key click: a short filtered noise tick over a tiny low knock.
  Track tr(0.045);
  Noise noise;
  double low = 0.0;
  tr.Add(0.0, 0.045, [&](double t) {
    low += 0.35 * (noise.Next() - low);  // one-pole low-pass takes the hiss off
    const double tick = low * Envelope(t, 0.045, 0.0008, 0.006, 0.005);
    const double knock = 0.6 * std::sin(kTwoPi * 180.0 * t) * Envelope(t, 0.045, 0.001, 0.012, 0.01);
    return tick + knock;
  });
  return tr.Write(path, kQuietPeak);
}

bool Begin(const std::string& path) {
  // "Let's go": a fast rising arpeggio over two octaves, the top note left to ring.
  Track tr(0.62);
  const int run[] = {C5, E5, G5, C6, E6};
  for (int i = 0; i < 5; ++i) {
    const bool last = i == 4;
    const double len = last ? 0.34 : 0.16;
    tr.Add(0.065 * i, len, Mallet(Midi(run[i]), len, 0.5, last ? 0.14 : 0.07));
  }
  return tr.Write(path);
}

bool WordFall(const std::string& path) {
  // A soft blip that glides down an octave.
  Track tr(0.20);
  double phase = 0.0;
  tr.Add(0.0, 0.20, [&](double t) {
    const double f = 880.0 * std::pow(0.5, t / 0.20);
    phase += kTwoPi * f / kRate;
    return Envelope(t, 0.20, 0.006, 0.09, 0.04) * (std::sin(phase) + 0.15 * std::sin(2.0 * phase));
  });
  return tr.Write(path, kQuietPeak);
}

bool TypedNoSpeak(const std::string& path) {
  // A bright "correct" ping: a fourth leaping up, the second note ringing.
  Track tr(0.45);
  tr.Add(0.00, 0.12, Bell(Midi(A5), 0.12, 0.45, 0.06));
  tr.Add(0.06, 0.39, Bell(Midi(E6), 0.39, 0.60, 0.14));
  return tr.Write(path);
}

bool Missed(const std::string& path) {
  // A low, soft thud with a little buzz, sagging in pitch.
  Track tr(0.32);
  double phase = 0.0;
  double smooth = 0.0;
  tr.Add(0.0, 0.32, [&](double t) {
    const double f = 70.0 + 60.0 * std::exp(-t / 0.05);
    phase += kTwoPi * f / kRate;
    const double body = std::sin(phase);
    // A softened square gives the buzz; the low-pass keeps it from rasping.
    const double square = std::sin(phase) >= 0.0 ? 1.0 : -1.0;
    smooth += 0.08 * (square - smooth);
    return Envelope(t, 0.32, 0.004, 0.09, 0.06) * (body + 0.35 * smooth);
  });
  return tr.Write(path);
}

bool GameOver(const std::string& path) {
  // Four notes sliding down by half steps, the last one held with a wobble.
  Track tr(1.45);
  const int notes[] = {G4, Fs4, F4, E4};
  for (int i = 0; i < 3; ++i) tr.Add(0.30 * i, 0.27, Horn(Midi(notes[i]), 0.27, 0.5));
  tr.Add(0.90, 0.55, Horn(Midi(notes[3]), 0.55, 0.5, 0.35));
  tr.Add(0.90, 0.55, Horn(Midi(notes[3] - 12), 0.55, 0.18, 0.35));
  return tr.Write(path);
}

bool Success(const std::string& path) {
  // A short fanfare: three pick-up notes, then a held major chord.
  Track tr(1.35);
  const int pickup[] = {G4, C5, E5};
  for (int i = 0; i < 3; ++i) tr.Add(0.12 * i, 0.10, Horn(Midi(pickup[i]), 0.10, 0.5));
  const double at = 0.38;
  const double len = 0.95;
  tr.Add(at, len, Horn(Midi(G5), len, 0.50, 0.25));
  tr.Add(at, len, Horn(Midi(E5), len, 0.30, 0.20));
  tr.Add(at, len, Horn(Midi(C5), len, 0.30, 0.20));
  tr.Add(at, len, Horn(Midi(C4), len, 0.22));
  tr.Add(at, len, Bell(Midi(C6), len, 0.12, 0.30));
  return tr.Write(path);
}

}  // namespace

bool WriteSounds(const std::string& folder) {
  struct Entry {
    const char* name;
    bool (*make)(const std::string&);
  };
  static constexpr Entry kSounds[] = {
      {"sndStart", Start},       {"sndSelect", Select},           {"sndType", Type},
      {"sndBegin", Begin},       {"sndWordFall", WordFall},       {"sndTypedNoSpeak", TypedNoSpeak},
      {"sndMissed", Missed},     {"sndGameOver", GameOver},       {"sndSuccess", Success},
  };
  bool ok = true;
  for (const Entry& e : kSounds) ok = e.make(folder + "/" + e.name + ".wav") && ok;
  return ok;
}

}  // namespace gen
