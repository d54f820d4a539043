// The game's string rules: characters, not bytes; case ignored; numbers that never overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/text/Strings.h"

// Len counts UTF-8 characters rather than bytes: "naïve" is six bytes but five characters, and
// each of the three CJK characters takes three bytes.
TEST(Strings, LengthsAndSlicesCountCharacters) {
  EXPECT_EQ(fw::Len(""), 0);
  EXPECT_EQ(fw::Len("naïve"), 5);
  EXPECT_EQ(fw::Len("日本語"), 3);
  EXPECT_EQ(fw::Len("a\xFF" "b"), 3);  // a stray byte is one character of its own

  // Mid counts from 1, so start 3 on "naïve café" lands on "ï", and a length of 3 takes "ïve" even
  // though that spans four bytes. A start past the end or a zero length gives "", and a length
  // beyond the end is clipped.
  EXPECT_EQ(fw::Mid("naïve café", 3, 3), "ïve");
  EXPECT_EQ(fw::Mid("abc", 2), "bc");
  EXPECT_EQ(fw::Mid("abc", 4), "");
  EXPECT_EQ(fw::Mid("abc", 2, 0), "");
  EXPECT_EQ(fw::Mid("abc", 2, 99), "bc");
  EXPECT_EQ(fw::Left("日本語", 2), "日本");
  EXPECT_EQ(fw::Left("abc", 0), "");
  EXPECT_EQ(fw::Right("日本語", 1), "語");
  EXPECT_EQ(fw::Right("abc", 9), "abc");
}

TEST(Strings, SearchAndEqualityIgnoreCase) {
  // InStr returns a 1-based character position, or 0 when nothing is found; an empty needle also
  // gives 0.
  EXPECT_EQ(fw::InStr("Hello World", "WORLD"), 7);
  EXPECT_EQ(fw::InStr("naïve café", "CAFÉ"), 7);  // a character position, not a byte offset
  // Case folding reaches beyond ASCII, so "Ä" and "ä" match.
  EXPECT_EQ(fw::InStr("Äpfel", "äPFEL"), 1);
  EXPECT_EQ(fw::InStr("abc", "x"), 0);
  EXPECT_EQ(fw::InStr("abc", ""), 0);
  // With a start position, searching from character 3 of "abcabc" skips the first "a" and finds
  // the one at 4; start 7 lies past all six characters and gives 0.
  EXPECT_EQ(fw::InStr(3, "abcabc", "A"), 4);
  EXPECT_EQ(fw::InStr(7, "abcabc", "a"), 0);

  // SameText also needs equal lengths: "eas" is a prefix of "easy" and still unequal.
  EXPECT_TRUE(fw::SameText("Easy", "eAsY"));
  EXPECT_TRUE(fw::SameText("ÄRGER", "ärger"));
  EXPECT_FALSE(fw::SameText("easy", "eas"));
  EXPECT_FALSE(fw::SameText("medium", "hard"));

  EXPECT_EQ(fw::Lowercase("ÄBC"), "äbc");
  EXPECT_EQ(fw::Uppercase("äbc"), "ÄBC");
}

// Val skips leading blanks and reads an optional sign and the digits that follow. It stops at the
// first other character, so "3.9" gives 3 and "-3.9" gives -3. Values beyond int32 are clamped
// instead of wrapping, and text without digits gives 0.
TEST(Strings, ValTakesTheLeadingNumberWithinInt32) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12abc", 12},         {"abc", 0},
      {"-5", -5},            {"+4", 4},
      {" 7", 7},             {"3.9", 3},
      {"-3.9", -3},          {"", 0},
      {"-", 0},              {"12 34", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"99999999999", 2147483647},
      {"-99999999999", INT32_MIN},
      {"99999999999999999999999999999999", 2147483647},
  };
  // The input text goes into the failure message, so a failing row can be told apart.
  for (const auto& c : cases) EXPECT_EQ(fw::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Strings, SmallHelpers) {
  EXPECT_EQ(fw::Str(-42), "-42");
  // Trim removes tabs and newlines as well as spaces, and text that is all blanks becomes "".
  EXPECT_EQ(fw::Trim("  \tword \n"), "word");
  EXPECT_EQ(fw::Trim("   "), "");
  EXPECT_EQ(fw::EndOfLine(), "\n");
  EXPECT_EQ(fw::ReplaceAll("a-b-c", "-", ", "), "a, b, c");
  // ReplaceAll scans left to right without overlap: in "aaa" the first "aa" is replaced and the
  // last "a" stays. An empty pattern leaves the text unchanged.
  EXPECT_EQ(fw::ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(fw::ReplaceAll("abc", "", "x"), "abc");
}
