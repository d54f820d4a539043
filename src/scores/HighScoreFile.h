#pragma once
// The high-score file: the ten-entry table of mGlobals kept between runs, in the shared
// documents folder, 20 lines (detail text and score per slot), each line scrambled by itself
// with the scrambler's variant 2.
#include <string>

#include "framework/files/Files.h"

namespace highscores {

inline constexpr char kFileName[] = "TDSTypingHighScores";

// The file's entry in the shared documents folder (it may not exist).
fw::FolderItem File();

// Fills mGlobals.sHSDetail / iHSScore from the file, slot by slot, as far as its lines go.
// A missing or unreadable file leaves the table as it is; lines after the 20th are ignored.
void Read();

// The text without what the file cannot keep: line breaks (CR and LF), since the file has
// one line per detail text, and U+FEFF, an invisible character that the reader would take
// for a byte-order mark at the start of the file. A name loses them before it is stored, and
// every detail text before it is written.
std::string StorableText(const std::string& text);

// Replaces the file with the table of mGlobals, creating the folder when missing. The new
// contents are written to a temporary file and renamed over the old one, so a failed or
// interrupted write leaves the previous file whole. True when the new file is in place.
bool Write();

}  // namespace highscores
