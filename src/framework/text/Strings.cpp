// String helpers. Positions and lengths count characters; a malformed UTF-8 byte counts as
// one character of its own, so every byte belongs to exactly one character and nothing is
// lost when text is cut.
#include "framework/text/Strings.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace fw {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the character at s[i]: returns its length in bytes (at least 1) and its code point
// (U+FFFD for a malformed byte).
std::size_t Decode(const std::string& s, std::size_t i, char32_t& cp) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    cp = 0xFFFD;
    return 1;
  }
  if (i + len > s.size() || at(i + 1) < lo || at(i + 1) > hi) {
    cp = 0xFFFD;
    return 1;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (!IsContinuation(at(i + k))) {
      cp = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  return len;
}

// Byte offset of the character with 0-based index `index` (s.size() when past the end).
std::size_t ByteOffset(const std::string& s, int index) {
  std::size_t i = 0;
  char32_t cp;
  for (int n = 0; n < index && i < s.size(); ++n) i += Decode(s, i, cp);
  return i;
}

// The text as case-folded code points, one per character.
std::vector<char32_t> Folded(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  char32_t cp;
  for (std::size_t i = 0; i < s.size();) {
    i += Decode(s, i, cp);
    out.push_back(QChar::toCaseFolded(cp));
  }
  return out;
}

}  // namespace

int Len(const std::string& s) {
  int n = 0;
  char32_t cp;
  for (std::size_t i = 0; i < s.size(); i += Decode(s, i, cp)) ++n;
  return n;
}

std::string Mid(const std::string& s, int start, int length) {
  if (start < 1) start = 1;
  const std::size_t from = ByteOffset(s, start - 1);
  if (from >= s.size() || length == 0) return {};
  if (length < 0) return s.substr(from);
  std::size_t to = from;
  char32_t cp;
  for (int n = 0; n < length && to < s.size(); ++n) to += Decode(s, to, cp);
  return s.substr(from, to - from);
}

std::string Left(const std::string& s, int count) {
  if (count <= 0) return {};
  return s.substr(0, ByteOffset(s, count));
}

std::string Right(const std::string& s, int count) {
  if (count <= 0) return {};
  const int len = Len(s);
  if (count >= len) return s;
  return s.substr(ByteOffset(s, len - count));
}

int InStr(const std::string& s, const std::string& find) { return InStr(1, s, find); }

int InStr(int start, const std::string& s, const std::string& find) {
  if (find.empty()) return 0;
  if (start < 1) start = 1;
  const std::vector<char32_t> hay = Folded(s);
  const std::vector<char32_t> needle = Folded(find);
  if (static_cast<std::size_t>(start - 1) >= hay.size()) return 0;
  const auto it = std::search(hay.begin() + (start - 1), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? 0 : static_cast<int>(it - hay.begin()) + 1;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a == b) return true;
  return Folded(a) == Folded(b);
}

std::string Lowercase(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

std::string Uppercase(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string Trim(const std::string& s) {
  const char* const ws = " \t\r\n\v\f";
  const std::size_t first = s.find_first_not_of(ws);
  if (first == std::string::npos) return {};
  const std::size_t last = s.find_last_not_of(ws);
  return s.substr(first, last - first + 1);
}

std::string Str(std::int64_t n) { return std::to_string(n); }

std::int32_t Val(const std::string& s) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The fraction is dropped: truncation toward zero needs only the whole part. Accumulation
  // stops growing past the Int32 range, so any number of digits is safe.
  std::int64_t magnitude = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    magnitude = std::min<std::int64_t>(magnitude * 10 + (s[i] - '0'), kMax + 1);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

const std::string& EndOfLine() {
  static const std::string eol = "\n";
  return eol;
}

std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  for (std::size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(s, pos, hit - pos);
    out += to;
  }
  out.append(s, pos, std::string::npos);
  return out;
}

}  // namespace fw
