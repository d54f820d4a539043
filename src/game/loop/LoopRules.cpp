#include "game/loop/LoopRules.h"

#include <algorithm>
#include <cstring>

namespace gameloop {

int PlaceNewWord(std::int32_t x, double width, std::int32_t previousX) {
  double X = x;
  // Right-limit fix. Clamped before the conversion: a word wider than the space left of it
  // starts at the left edge instead of off the play field.
  if (X + width + kRightMargin > kRightLimit) X = std::max<double>(kLeftLimit, X - width);
  std::int32_t placed = static_cast<std::int32_t>(X);

  const double P = previousX;
  const bool overlaps = placed <= P + width && P < placed + width + kRightMargin;
  if (!overlaps) return placed;

  std::int32_t c = placed + 100;
  if (c + width > kRightLimit) c = placed - 200;
  if (c < kLeftLimit) c = placed - 100;
  if (c < kLeftLimit) c = placed - 50;
  if (c < kLeftLimit) c = placed;
  return c;
}

std::int32_t HeightBonus(std::int32_t y) {
  if (y < 100) return 100;
  if (y < 200) return 80;
  if (y < 300) return 60;
  if (y < 400) return 50;
  if (y < 500) return 40;
  if (y < 600) return 25;
  return 10;
}

bool IsMarker(const std::string& text, const char* marker) {
  const std::size_t n = std::strlen(marker);
  if (text.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char a = text[i], b = marker[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace gameloop
