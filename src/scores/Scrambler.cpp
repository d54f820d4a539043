// The text scrambler of the high-score file (variant 2) and the result report (variant 1).
// Each variant maps the 62 ASCII letters and digits one-to-one onto themselves; every other
// byte passes unchanged. ASCII letters and digits never occur inside a UTF-8 multibyte
// character, so walking the bytes leaves such characters whole and keeps the length.
#include <array>
#include <string_view>

#include "app/mGlobals.h"

namespace {

constexpr std::string_view kAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Scrambled form of each character of kAlphabet, position by position. Both tables leave no
// character in place, differ from each other (and from each other's inverse) at every
// position, so a line scrambled with one variant never reads back as plain text with the other.
// Changing a table makes every existing high-score file (or collector) unreadable.
constexpr std::string_view kVariant1 =
    "P0iMmDH8etSGgNUCcW9qRpElVKITxYOnkb6swBQXvardj71of3ZyzhAF2u4LJ5";
constexpr std::string_view kVariant2 =
    "RHnwQX1SIA4pZ67qVgouCbUO8tTh2csFJEPaymKW0j5fvBLzikDr3exdMN9lGY";

using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap identity() {
  ByteMap m{};
  for (int i = 0; i < 256; ++i) m[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  return m;
}

constexpr ByteMap encoder(std::string_view table) {
  ByteMap m = identity();
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    m[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(table[i]);
  return m;
}

// The decoder is computed from the encoder, so the two can never drift apart.
constexpr ByteMap inverse(const ByteMap& enc) {
  ByteMap m = identity();
  for (char c : kAlphabet) m[enc[static_cast<unsigned char>(c)]] = static_cast<unsigned char>(c);
  return m;
}

// A table is usable only when it is a permutation of the alphabet.
constexpr bool isPermutation(std::string_view table) {
  if (table.size() != kAlphabet.size()) return false;
  for (char c : kAlphabet) {
    int seen = 0;
    for (char t : table) seen += (t == c);
    if (seen != 1) return false;
  }
  return true;
}

static_assert(isPermutation(kVariant1), "variant 1 must map the 62 characters one-to-one");
static_assert(isPermutation(kVariant2), "variant 2 must map the 62 characters one-to-one");
static_assert(kVariant1 != kVariant2, "the two variants must differ");

constexpr ByteMap kEncode1 = encoder(kVariant1);
constexpr ByteMap kDecode1 = inverse(kEncode1);
constexpr ByteMap kEncode2 = encoder(kVariant2);
constexpr ByteMap kDecode2 = inverse(kEncode2);

std::string apply(const ByteMap& map, const std::string& s) {
  std::string out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<char>(map[static_cast<unsigned char>(s[i])]);
  return out;
}

}  // namespace

namespace mGlobals {

std::string mEncodeWordReverse(const std::string& s) { return apply(kEncode1, s); }
std::string mDecodeWordReverse(const std::string& s) { return apply(kDecode1, s); }
std::string mEncodeWordReverse2(const std::string& s) { return apply(kEncode2, s); }
std::string mDecodeWordReverse2(const std::string& s) { return apply(kDecode2, s); }

}  // namespace mGlobals
