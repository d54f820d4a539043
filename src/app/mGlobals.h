#pragma once
// The program's one module of shared state: whatever one window hands to another lives here.
// Every window reads and writes these properties directly by name.
#include <array>
#include <cstdint>
#include <string>

namespace mGlobals {

extern std::string sMode;           // word-list selector chosen on the start screen
extern std::string sGamePlayStyle;  // "Drop 100", "10 Hit Bottom", "Infinite Drop", "3:00 Countdown", "5:00 Countdown"
extern std::string sDifficulty;     // "Easy", "Medium" or "Hard"
extern bool bSpeakingLevel;         // speak typed words (true) or answer with sndTypedNoSpeak
extern bool bSoundOn;               // the stored sound preference
extern std::int32_t iScore;         // score of the last finished round
extern std::string sPlayerName;
extern std::array<std::string, 10> sHSDetail;   // high-score entry texts, slot 0 the best
extern std::array<std::int32_t, 10> iHSScore;   // high-score scores, parallel to sHSDetail
extern std::string sTheFont;
extern std::int32_t iTheFontSize;
extern bool bScoreCollectorActive;
extern std::string sScoreCollectorProgID;
extern bool bSplashIsOpen;
extern bool bMainIsOpen;
extern bool bHighScoreIsOpen;
extern bool bAboutIsOpen;
extern bool bHelpIsOpen;
extern bool bPreferencesIsOpen;

// Text scrambler: letters and digits go through a fixed one-to-one table, every other
// character passes unchanged. Variant 2 protects the high-score file, variant 1 the report.
std::string mEncodeWordReverse(const std::string& s);
std::string mDecodeWordReverse(const std::string& s);
std::string mEncodeWordReverse2(const std::string& s);
std::string mDecodeWordReverse2(const std::string& s);

// Back to the values every property has before start-up (tests use it between cases).
void ResetToEmpty();

}  // namespace mGlobals
