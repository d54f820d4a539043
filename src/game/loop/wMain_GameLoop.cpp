// The game-loop ticks of the play window, one per game play style.
//
// Interim: each tick does only what every tick begins with (keep the typing field short and
// focused, drain the typed-key ticker). Spawning, falling, typing, misses and the loop's own
// end of a round come with the game loop itself.
#include "framework/Strings.h"
#include "game/window/wMain.h"

namespace {

void BeginTick(wMain& w) {
  if (fw::Len(w.EditField1.Text()) > 100) w.EditField1.SetText("");
  w.EditField1.SetFocus();
  w.stHud5.SetText(w.stHud4.Text());
  w.stHud4.SetText(w.stHud3.Text());
  w.stHud3.SetText(w.stHud2.Text());
  w.stHud2.SetText(w.stHud1.Text());
  w.stHud1.SetText("");
}

}  // namespace

void wMain::tmrMainGameLoopDrop100_Action() { BeginTick(*this); }

void wMain::tmrMainGameLoopInfiniteDrop_Action() { BeginTick(*this); }

void wMain::tmrMainGameLoop10HitBottom_Action() { BeginTick(*this); }

void wMain::tmrMainGameLoopCountdown_Action() { BeginTick(*this); }
