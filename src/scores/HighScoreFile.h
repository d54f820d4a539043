#pragma once
// The high-score file: the ten-entry table of mGlobals kept between runs, in the shared
// documents folder, 20 lines (detail text and score per slot), each line scrambled by itself
// with the scrambler's variant 2.
#include "framework/Files.h"

namespace highscores {

inline constexpr char kFileName[] = "TDSTypingHighScores";

// The file's entry in the shared documents folder (it may not exist).
fw::FolderItem File();

// Fills mGlobals.sHSDetail / iHSScore from the file, slot by slot, as far as its lines go.
// A missing or unreadable file leaves the table as it is; lines after the 20th are ignored.
void Read();

}  // namespace highscores
