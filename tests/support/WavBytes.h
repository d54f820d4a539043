#pragma once
// WAV files as bytes, for the tests of what the game makes of sound files.
#include <cstdint>
#include <string>

// The header of a WAV file of any format tag and sample size (tag 0xFFFE: extensible, with
// plain integer samples as its sub-format), whose data chunk declares `declaredBytes`; the
// samples follow it.
inline std::string WavHeader(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                             std::uint32_t declaredBytes) {
  std::string b;
  const auto u16 = [&](std::uint32_t v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const auto align = static_cast<std::uint16_t>(channels * (bits / 8));
  b += "RIFF";
  u32(0);  // real files get this wrong often enough; the reader does not need it
  b += "WAVE";
  b += "fmt ";
  u32(tag == 0xFFFE ? 40 : 16);
  u16(tag);
  u16(channels);
  u32(rate);
  u32(rate * align);
  u16(align);
  u16(bits);
  if (tag == 0xFFFE) {  // the real format is the sub-format's first two bytes
    u16(22);
    u16(bits);
    u32(0);
    u16(1);
    b += std::string(14, '\0');
  }
  b += "data";
  u32(declaredBytes);
  return b;
}
