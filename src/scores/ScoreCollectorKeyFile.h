#pragma once
// The score collector's key file: written by the collector utility, only read here. Line 2
// names the group that results are reported to.
#include "framework/files/Files.h"

namespace scorecollector {

inline constexpr char kKeyFileName[] = "ScoreCollectorKeyFile";

// The key file's entry in the application's own folder (it may not exist).
fw::FolderItem KeyFile();

// Sets mGlobals.sScoreCollectorProgID to line 2 of the key file (untrimmed) and
// mGlobals.bScoreCollectorActive to whether it has 5 or more characters. A missing,
// unreadable or too short file leaves reporting off.
void ReadKeyFile();

}  // namespace scorecollector
