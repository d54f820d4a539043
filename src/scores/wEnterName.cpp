#include "scores/wEnterName.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wEnterName::wEnterName() {
  SetTitle("Enter Your Name");
  SetSize(400, 300);
}

void wEnterName::Event_Open() {
}

void wEnterName::Event_Close() {
}

::wEnterName& win::wEnterName() { return fw::Implicit<::wEnterName>(); }
