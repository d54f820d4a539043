#include "game/window/wMain.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wMain::wMain() {
  SetTitle("Tandrel Typing");
  SetSize(400, 300);
}

void wMain::Event_Open() {
  mGlobals::bMainIsOpen = true;
}

void wMain::Event_Close() {
  mGlobals::bMainIsOpen = false;
}

::wMain& win::wMain() { return fw::Implicit<::wMain>(); }
