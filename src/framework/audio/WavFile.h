#pragma once
// Reading the game's .wav files into the samples plays take. Whatever a file holds, what is read
// and what is kept stay small: a sound is cut at a length no game sound comes near, and a
// file the game cannot play is refused rather than played as noise.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/audio/Pcm.h"

namespace fw::detail::audio {

// No sound plays longer than this; a longer file is cut here.
constexpr int kMaxSoundMs = 30000;
// Nor are more sample bytes read than this, whatever the format: 30 s of 96 kHz 16-bit stereo
// fit, and reading them takes milliseconds.
constexpr std::uint64_t kMaxSampleBytes = 16u << 20;
// A rate or a channel count outside these is damage, not a sound.
constexpr std::uint32_t kMinRate = 4000;
constexpr std::uint32_t kMaxRate = 192000;
constexpr std::uint32_t kMaxChannels = 8;

struct WavSound {
  int durationMs = 0;  // of what was kept
  std::shared_ptr<const Pcm> pcm;
};

// Uncompressed integer (8, 16, 24, 32 bits) and float (32, 64 bits) samples, any channel
// layout mixed down to mono. A cut-off file keeps what is there. Nothing when the path is not a
// regular file (a pipe or a folder is never opened for reading), is not a WAV file, or holds
// a format the game does not play.
std::optional<WavSound> ReadWav(const std::string& path);

}  // namespace fw::detail::audio
