#include "help/wHelp.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wHelp::wHelp() {
  SetTitle("Tandrel Typing Help");
  SetSize(400, 300);
}

void wHelp::Event_Open() {
  mGlobals::bHelpIsOpen = true;
}

void wHelp::Event_Close() {
  mGlobals::bHelpIsOpen = false;
}

::wHelp& win::wHelp() { return fw::Implicit<::wHelp>(); }
