/*
 * An 8-bit RGB colour with member-wise equality, and RGB() to build one from ints.
 */
#pragma once
#include <cstdint>

namespace fw {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// Each int is cast to 8 bits, so values outside 0..255 wrap modulo 256: RGB(256, 0, 0) gives r =
// 0.
constexpr Color RGB(int r, int g, int b) {
  return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

}  // namespace fw
