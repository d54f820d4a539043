// Decoding of .wav files: the header is checked, then the samples are read in small blocks,
// mixed down to mono and brought to the rate plays take as they come.
#include "framework/audio/WavFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace fw::detail::audio {
namespace {

std::uint32_t U16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const unsigned char* p) { return U16(p) | U16(p + 2) << 16; }

// One sample of each integer or float size as -1..1.
float Int8(const unsigned char* p) { return (static_cast<int>(p[0]) - 128) / 128.0f; }
float Int16(const unsigned char* p) { return static_cast<std::int16_t>(U16(p)) / 32768.0f; }
float Int24(const unsigned char* p) {
  return static_cast<std::int32_t>(U16(p) << 8 | static_cast<std::uint32_t>(p[2]) << 24) / 2147483648.0f;
}
float Int32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)) / 2147483648.0f; }
float Float32(const unsigned char* p) {
  float f;
  std::memcpy(&f, p, sizeof f);
  return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
}
float Float64(const unsigned char* p) {
  double d;
  std::memcpy(&d, p, sizeof d);
  return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f;
}

// The frames mixed down to mono: one loop per sample format, so none asks for the format per
// sample.
template <float (*Sample)(const unsigned char*)>
void Mono(const unsigned char* frames, std::size_t count, std::uint32_t channels, std::uint32_t blockAlign,
          std::size_t sampleBytes, float* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* frame = frames + i * blockAlign;
    float sum = 0;
    for (std::uint32_t c = 0; c < channels; ++c) sum += Sample(frame + c * sampleBytes);
    out[i] = sum / static_cast<float>(channels);
  }
}

// A regular file opened for reading; closed when it goes.
class File {
 public:
  explicit File(const std::string& path) {
    // Non-blocking, so a named pipe without a writer cannot hang the open; then only a
    // regular file is read.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) Close();
    if (fd_ >= 0) size_ = static_cast<std::uint64_t>(info.st_size);
  }
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t Pos() const { return pos_; }
  void Seek(std::uint64_t pos) { pos_ = pos; }

  // Up to `n` bytes at the current position; fewer at the end of the file or on an error.
  std::size_t Read(unsigned char* into, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd_, into + got, n - got, static_cast<off_t>(pos_ + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<std::size_t>(r);
    }
    pos_ += got;
    return got;
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;
};

struct Format {
  std::uint32_t channels = 0, rate = 0, blockAlign = 0, bits = 0;
  bool isFloat = false;
};

// The "fmt " chunk's body, checked: only what the game can play passes.
std::optional<Format> ParseFormat(const unsigned char* fmt, std::size_t size) {
  if (size < 16) return std::nullopt;
  Format f;
  std::uint32_t tag = U16(fmt);
  f.channels = U16(fmt + 2);
  f.rate = U32(fmt + 4);
  f.blockAlign = U16(fmt + 12);
  f.bits = U16(fmt + 14);
  if (tag == 0xFFFE && size >= 26) tag = U16(fmt + 24);  // extensible: its sub-format
  f.isFloat = tag == 3;
  // Compressed formats are not played: silent rather than noise.
  if (tag != 1 && tag != 3) return std::nullopt;
  if (f.isFloat ? f.bits != 32 && f.bits != 64 : f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
    return std::nullopt;
  if (f.channels == 0 || f.channels > kMaxChannels) return std::nullopt;
  if (f.rate < kMinRate || f.rate > kMaxRate) return std::nullopt;
  if (f.blockAlign < f.channels * (f.bits / 8)) return std::nullopt;
  return f;
}

// The samples of the data chunk that starts at the file's position, `declared` bytes long.
WavSound ReadSamples(File& file, const Format& f, std::uint64_t declared) {
  // A cut-off file (or a streaming header's 0xFFFFFFFF) plays only what is there.
  const std::uint64_t there = std::min<std::uint64_t>(declared, file.Size() - std::min(file.Size(), file.Pos()));
  std::uint64_t frames = there / f.blockAlign;
  frames = std::min<std::uint64_t>(frames, static_cast<std::uint64_t>(f.rate) * kMaxSoundMs / 1000);
  frames = std::min<std::uint64_t>(frames, kMaxSampleBytes / f.blockAlign);

  auto pcm = std::make_shared<Pcm>();
  pcm->samples.reserve(static_cast<std::size_t>(frames * kRate / f.rate + 2));
  Resampler resample(static_cast<int>(f.rate), pcm->samples);
  const auto mono = f.isFloat ? (f.bits == 32 ? &Mono<Float32> : &Mono<Float64>)
                    : f.bits == 8  ? &Mono<Int8>
                    : f.bits == 16 ? &Mono<Int16>
                    : f.bits == 24 ? &Mono<Int24>
                                   : &Mono<Int32>;
  const std::size_t blockFrames = std::max<std::size_t>(1, (64u << 10) / f.blockAlign);
  std::vector<unsigned char> block(blockFrames * f.blockAlign);
  std::vector<float> samples(blockFrames);
  std::uint64_t done = 0;
  while (done < frames) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockFrames, frames - done));
    const std::size_t got = file.Read(block.data(), want * f.blockAlign) / f.blockAlign;
    mono(block.data(), got, f.channels, f.blockAlign, f.bits / 8, samples.data());
    resample.Push(samples.data(), got);
    done += got;
    if (got < want) break;  // the file shrank while it was read
  }
  resample.Finish();
  // Room was made for the whole file; a file that shrank while it was read leaves some over.
  if (pcm->samples.capacity() > pcm->samples.size() + kRate) pcm->samples.shrink_to_fit();
  return {static_cast<int>(done * 1000 / f.rate), std::move(pcm)};
}

}  // namespace

std::optional<WavSound> ReadWav(const std::string& path) {
  File file(path);
  if (!file.IsOpen()) return std::nullopt;
  unsigned char riff[12];
  if (file.Read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<Format> format;
  for (int chunks = 0; chunks < 1000; ++chunks) {
    unsigned char header[8];
    if (file.Read(header, 8) != 8) return std::nullopt;
    const std::uint32_t size = U32(header + 4);
    const std::uint64_t body = file.Pos();
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[40] = {};
      const std::size_t got = file.Read(fmt, std::min<std::size_t>(size, sizeof fmt));
      format = ParseFormat(fmt, std::min<std::size_t>(got, size));
      if (!format) return std::nullopt;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!format) return std::nullopt;
      return ReadSamples(file, *format, size);
    }
    const std::uint64_t next = body + size + (size & 1);
    if (next > file.Size()) return std::nullopt;
    file.Seek(next);
  }
  return std::nullopt;
}

}  // namespace fw::detail::audio
