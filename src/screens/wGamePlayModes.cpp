#include "screens/wGamePlayModes.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wGamePlayModes::wGamePlayModes() {
  SetTitle("Game Play Styles");
  SetSize(400, 300);
}

void wGamePlayModes::Event_Open() {
}

void wGamePlayModes::Event_Close() {
}

::wGamePlayModes& win::wGamePlayModes() { return fw::Implicit<::wGamePlayModes>(); }
