#pragma once
// String helpers with the game's rules: text is UTF-8 in std::string, lengths and
// positions count characters (not bytes), and comparisons ignore letter case.
#include <cstdint>
#include <string>

namespace fw {

// Number of characters (Unicode code points) in a UTF-8 string.
int Len(const std::string& s);
// 1-based substring by characters; a start past the end gives "".
std::string Mid(const std::string& s, int start, int length = -1);
std::string Left(const std::string& s, int count);
std::string Right(const std::string& s, int count);
// 1-based character position of `find` in `s`, ignoring case; 0 when absent or `find` is empty.
int InStr(const std::string& s, const std::string& find);
int InStr(int start, const std::string& s, const std::string& find);
// Equality ignoring letter case (Unicode-aware).
bool SameText(const std::string& a, const std::string& b);
std::string Lowercase(const std::string& s);
std::string Uppercase(const std::string& s);
std::string Trim(const std::string& s);
std::string Str(std::int64_t n);
// Leading number of the text (optional sign, digits, optional fraction), truncated and
// clamped to the Int32 range; text that starts with no number gives 0.
std::int32_t Val(const std::string& s);
// The platform's line end ("\n" here).
const std::string& EndOfLine();
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to);

}  // namespace fw
