#pragma once
// The game loop's arithmetic, apart from the window: where a new word starts, how many
// points a typed word earns, and the markers of the words-in-play table.
#include <cstdint>
#include <string>

namespace gameloop {

// Play-field geometry of a new word, in play-field pixels.
inline constexpr double kRightLimit = 745.0;
inline constexpr double kRightMargin = 5.0;
inline constexpr int kLeftLimit = 1;

// The x at which a word of `width` pixels starts, given the x its slot had (`x`) and the x of
// the previous new word (`previousX`). A word that would end beyond the right limit moves left
// by its own width, but never left of the play field; a word that would overlap the previous
// one moves 100 to the right, or, when that would cross the right limit, 200, 100 or 50 to the
// left, whichever first stays inside the play field; failing all, it stays.
int PlaceNewWord(std::int32_t x, double width, std::int32_t previousX);

// Points for the height at which a word was typed: the higher up, the more.
std::int32_t HeightBonus(std::int32_t y);

// The table's markers are ASCII constants; they compare ignoring letter case like every text
// of the game, without the cost of a full Unicode comparison in the tick's hot loops.
bool IsMarker(const std::string& text, const char* marker);

}  // namespace gameloop
