#pragma once
// The resource generator draws the game's pictures and synthesises its sounds. It is a build
// tool, run by resources/CMakeLists.txt; the game only ever reads the files it writes.
#include <string>

namespace gen {

// Each writer returns false after printing what failed to stderr.
bool WritePictures(const std::string& folder);
bool WriteSounds(const std::string& folder);

// Mock-ups of the windows with their controls sketched in, for judging the artwork by eye.
// Reads the pictures written by WritePictures from `resources`, writes PNG files to `folder`.
bool WritePreviews(const std::string& resources, const std::string& folder);

}  // namespace gen
