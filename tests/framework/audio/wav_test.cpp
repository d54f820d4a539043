// WAV decoding: samples mixed down and brought to the plays' rate, and bounds on what any
// file can make the game read and keep.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/audio/WavFile.h"
#include "support/HeadlessTest.h"
#include "support/WavBytes.h"

namespace {

using fw::detail::audio::kRate;
using fw::detail::audio::ReadWav;

// A WAV file whose header declares `dataBytes` of samples, then `samples` (which may be fewer).
std::string Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint32_t dataBytes, const std::string& samples) {
  return WavHeader(tag, channels, rate, bits, dataBytes) + samples;
}

std::string Int16(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v & 0xFF), s += char((v >> 8) & 0xFF);
  return s;
}

class WavFile : public HeadlessTest {
 protected:
  std::string Write(const std::string& bytes, std::uint64_t sparseSize = 0) {
    const std::string path = fw::test::TempRoot() + "/sound.wav";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The rest of a big file is a hole: no disk space, and zeros when read.
    if (sparseSize > bytes.size()) std::filesystem::resize_file(path, sparseSize);
    return path;
  }
};

// Samples come out mono, -1..1, at the plays' rate, whatever the file's layout.
TEST_F(WavFile, DecodesToMonoAtThePlaysRate) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<float> first;  // the first samples out
    int durationMs;
  };
  const Case cases[] = {
      {"16-bit at the plays' rate: unchanged", Wav(1, 1, kRate, 16, 6, Int16({16384, -16384, 8192})),
       {0.5f, -0.5f, 0.25f}, 0},
      {"16-bit at half the rate: every other sample lies between two", Wav(1, 1, kRate / 2, 16, 6, Int16({0, 16384, -16384})),
       {0, 0.25f, 0.5f, 0, -0.5f}, 0},
      {"stereo is mixed down", Wav(1, 2, kRate, 16, 8, Int16({16384, -16384, 16384, 16384})), {0, 0.5f}, 0},
      {"8-bit", Wav(1, 1, kRate, 8, 2, std::string("\xC0\x40", 2)), {0.5f, -0.5f}, 0},
      {"24-bit", Wav(1, 1, kRate, 24, 3, std::string("\x00\x00\x40", 3)), {0.5f}, 0},
      {"a second of 8 kHz", Wav(1, 1, 8000, 8, 8000, std::string(8000, '\x80')), {0, 0}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto wav = ReadWav(Write(c.file));
    ASSERT_TRUE(wav.has_value());
    ASSERT_GE(wav->pcm->samples.size(), c.first.size());
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_FLOAT_EQ(wav->pcm->samples[i], c.first[i]) << i;
    EXPECT_EQ(wav->durationMs, c.durationMs);
  }
}

// Whatever a file claims or holds, at most 30 s of sound and 16 MB of samples are read, and
// what is kept is 30 s at the plays' rate at most: a few megabytes.
TEST_F(WavFile, ReadsAndKeepsABoundedPart) {
  struct Case {
    const char* what;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint64_t fileBytes;  // the file is this long, samples of silence after the header
    int durationMs;
  };
  const Case cases[] = {
      {"a 300 MB file of CD sound is cut at 30 s", 2, 44100, 16, 300u << 20, 30000},
      {"40 s at 4 kHz is cut at 30 s", 1, 4000, 8, 44 + 160000, 30000},
      {"30 s at 192 kHz in 16-bit stereo is cut at 16 MB", 2, 192000, 16, 44 + 30ull * 192000 * 4, 21845},
      {"30 s at 96 kHz in 16-bit stereo fits", 2, 96000, 16, 44 + 30ull * 96000 * 4, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto declared = static_cast<std::uint32_t>(std::min<std::uint64_t>(c.fileBytes - 44, 0xFFFFFFFFu));
    const auto wav = ReadWav(Write(Wav(1, c.channels, c.rate, c.bits, declared, ""), c.fileBytes));
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->durationMs, c.durationMs);
    EXPECT_NEAR(static_cast<double>(wav->pcm->samples.size()), c.durationMs * kRate / 1000.0, kRate / 1000.0);
  }
}

}  // namespace
