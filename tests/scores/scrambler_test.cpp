// The text scrambler: two different one-to-one tables over the 62 letters and digits; every
// other character, multibyte UTF-8 included, passes unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "app/mGlobals.h"

namespace {

// The 62 characters both tables map; any byte outside this set is expected to pass through
// unchanged.
const std::string kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

using Fn = std::string (*)(const std::string&);
// Pairs each encoder with its own decoder so every test runs the same checks over both tables,
// with the name shown by SCOPED_TRACE.
struct Variant {
  const char* name;
  Fn encode;
  Fn decode;
};
const Variant kVariants[] = {{"variant 1", mGlobals::mEncodeWordReverse, mGlobals::mDecodeWordReverse},
                             {"variant 2", mGlobals::mEncodeWordReverse2, mGlobals::mDecodeWordReverse2}};

// Edge inputs: the empty string, a category line, the most negative 32-bit integer as text,
// multibyte UTF-8 mixed with ASCII, repeated characters, and the whole alphabet.
const std::string kSamples[] = {
    "",
    "Ann, Numbers - Drop 100 - Easy",
    "-2147483648",
    "Zoë Müller, Straße – 5:00 Countdown € 42",
    "aaaaAAAA0000",
    kAlphabet,
};

// The cast to unsigned char keeps std::isalnum defined for UTF-8 bytes above 0x7F, which are
// negative where char is signed.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

TEST(ScramblerTest, EachTableIsABijectionOfTheAlphabet) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    // Decoders are checked as bijections too, not only encoders.
    for (Fn fn : {v.encode, v.decode}) {
      std::set<char> images;
      for (char c : kAlphabet) {
        const std::string out = fn(std::string(1, c));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(IsAlnum(out[0])) << c;
        images.insert(out[0]);
      }
      // 62 distinct one-character images from 62 inputs means no two characters collide, so the
      // table maps the alphabet onto itself.
      EXPECT_EQ(images.size(), kAlphabet.size());
    }
  }
}

TEST(ScramblerTest, DecodersInvertTheirEncoders) {
  for (const Variant& v : kVariants) {
    for (const std::string& s : kSamples) {
      SCOPED_TRACE(std::string(v.name) + ": " + s);
      // Both orders are checked, so the decoder is a full inverse of the encoder and not only
      // undoes it one way.
      EXPECT_EQ(v.decode(v.encode(s)), s);
      EXPECT_EQ(v.encode(v.decode(s)), s);
    }
  }
}

TEST(ScramblerTest, VariantsDifferAndDoNotReadEachOther) {
  EXPECT_NE(mGlobals::mEncodeWordReverse(kAlphabet), mGlobals::mEncodeWordReverse2(kAlphabet));
  const std::string line = "Ann, Numbers - Drop 100 - Easy";
  // Decoding with the other variant's table must not give the line back.
  EXPECT_NE(mGlobals::mDecodeWordReverse(mGlobals::mEncodeWordReverse2(line)), line);
  EXPECT_NE(mGlobals::mDecodeWordReverse2(mGlobals::mEncodeWordReverse(line)), line);
}

TEST(ScramblerTest, OnlyLettersAndDigitsChange) {
  for (const Variant& v : kVariants) {
    for (Fn fn : {v.encode, v.decode}) {
      for (const std::string& s : kSamples) {
        SCOPED_TRACE(std::string(v.name) + ": " + s);
        const std::string out = fn(s);
        // The output keeps the input's byte length, so multibyte UTF-8 sequences are not split or
        // merged.
        ASSERT_EQ(out.size(), s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
          if (IsAlnum(s[i])) EXPECT_TRUE(IsAlnum(out[i])) << i;
          else EXPECT_EQ(out[i], s[i]) << i;  // punctuation, blanks and UTF-8 bytes stay put
        }
      }
      // Text with no letters or digits comes back whole.
      for (const std::string s : {", ", " - ", "   ", "\t\r\n", "éüß€ – ✓"}) EXPECT_EQ(fn(s), s);
    }
  }
}

TEST(ScramblerTest, ACharacterAlwaysScramblesTheSameWay) {
  for (const Variant& v : kVariants) {
    const std::string run = v.encode("aaaaa");
    // Five equal inputs give five equal outputs, so the mapping depends on neither position nor
    // earlier characters.
    EXPECT_EQ(run, std::string(5, run[0]));
    EXPECT_NE(v.encode("A"), v.encode("a"));
  }
}

// Known answers, worked out by hand from the two tables. The whole alphabet pins every entry:
// a changed or swapped entry makes every stored high-score file (variant 2) or the collector's
// reading of a report (variant 1) wrong.
TEST(ScramblerTest, KnownAnswers) {
  const struct {
    const Variant& variant;
    const char* plain;
    const char* scrambled;
  } cases[] = {
      {kVariants[0], "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
       "P0iMmDH8etSGgNUCcW9qRpElVKITxYOnkb6swBQXvardj71of3ZyzhAF2u4LJ5"},
      {kVariants[0], "Ann, Numbers - Drop 100 - Easy", "S33, l2fBvhA - NhZy 0PP - UwAJ"},
      {kVariants[0], "-250", "-iDP"},
      {kVariants[1], "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
       "RHnwQX1SIA4pZ67qVgouCbUO8tTh2csFJEPaymKW0j5fvBLzikDr3exdMN9lGY"},
      {kVariants[1], "Ann, Numbers - Drop 100 - Easy", "4kk, OMim0ex - 6eDr HRR - 7yxG"},
      {kVariants[1], "-250", "-nXR"},
      {kVariants[1], "Zoë 9", "aDë A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variant.name) + ": " + c.plain);
    // Each case is checked in both directions, so the encoder and decoder tables are each pinned.
    EXPECT_EQ(c.variant.encode(c.plain), c.scrambled);
    EXPECT_EQ(c.variant.decode(c.scrambled), c.plain);
  }
}

}  // namespace
