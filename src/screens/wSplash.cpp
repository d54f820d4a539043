#include "screens/wSplash.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wSplash::wSplash() {
  SetTitle("Tandrel Typing");
  SetSize(400, 300);
}

void wSplash::Event_Open() {
  mGlobals::bSplashIsOpen = true;
}

void wSplash::Event_Close() {
  mGlobals::bSplashIsOpen = false;
}

::wSplash& win::wSplash() { return fw::Implicit<::wSplash>(); }
