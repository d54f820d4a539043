/*
 * Builds the game-modes window, which is a fixed-size grey window with a white rounded frame
 * holding one multiline text that describes the five game modes. The constructor sets up the
 * window first, then creates the frame and the text. Each opening reapplies the global interface
 * font and size to the text, replacing the Geneva 12 set at creation.
 */
#include "screens/wGamePlayModes.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

namespace {

// Sized for its frame; a smaller window would cut the frame off.
constexpr int kWidth = 423;
constexpr int kHeight = 405;

// Every paragraph is followed by an empty line; sentences are set apart by two blanks.
const char* const kDescription =
    "Drop 100 - In this game mode the game is over after 100 words have been released.  This "
    "can result in any combination of typed and missed words totaling up to 100 words.\n\n"
    "10 Hit Bottom - The game is over when 10 words hit the bottom.  The computer will keep "
    "dropping words until 10 hit the bottom.  This can result in lengthy games and high scores "
    "for skilled players.\n\n"
    "Infinite Drop - The game is not over until the player clicks the END GAME button.  A timer "
    "will count up from 0 in this mode and time will be included in results.  This mode is "
    "great for extended practice.\n\n"
    "3:00 Countdown - A timer will count down from 3 minutes to 0.  Game is over when timer "
    "reaches 0. \n\n"
    "5:00 Countdown - A timer will count down from 5 minutes to 0.  Game is over when timer "
    "reaches 0.\n\n\n";

}  // namespace

wGamePlayModes::wGamePlayModes() {
  Layout();
  CreateControls();
}

void wGamePlayModes::Layout() {
  SetFixedSize(kWidth, kHeight);
  SetTitle("Game Modes");
  SetCloseBox(true);
  SetMinimizeBox(false);
  SetBackColor(fw::RGB(179, 179, 179));
}

void wGamePlayModes::CreateControls() {
  RoundRectangle1.SetName("RoundRectangle1");
  RoundRectangle1.SetBounds(12, 9, 397, 387);
  RoundRectangle1.SetCornerRadius(8);  // 16 x 16 corner ovals
  RoundRectangle1.SetBorderColor(fw::RGB(0, 0, 0));
  RoundRectangle1.SetFillColor(fw::RGB(255, 255, 255));

  StaticText1.SetName("StaticText1");
  // Inset from the frame's corner at (12, 9) by 9 and 7 pixels and ending on the frame's bottom
  // edge, so the text sits inside the border; it is created after the frame and so drawn above it.
  StaticText1.SetBounds(21, 16, 382, 380);
  StaticText1.SetMultiline(true);
  StaticText1.SetAlignment(fw::Alignment::Left);
  StaticText1.SetTextColor(fw::RGB(0, 0, 0));
  StaticText1.SetTextFont("Geneva");
  StaticText1.SetTextSize(12);
  StaticText1.SetText(kDescription);
}

// Runs on every opening, so a font change made since the window was built shows here.
void wGamePlayModes::Event_Open() { mAppearanceUpdate(); }

void wGamePlayModes::mAppearanceUpdate() {
  StaticText1.SetTextFont(mGlobals::sTheFont);
  // No offset is added, unlike the name-entry and high-score windows: this text uses the base
  // interface size as it stands.
  StaticText1.SetTextSize(mGlobals::iTheFontSize);
}

::wGamePlayModes& win::wGamePlayModes() { return fw::Implicit<::wGamePlayModes>(); }
