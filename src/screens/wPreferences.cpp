#include "screens/wPreferences.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wPreferences::wPreferences() {
  SetTitle("Preferences");
  SetSize(400, 300);
}

void wPreferences::Event_Open() {
  mGlobals::bPreferencesIsOpen = true;
}

void wPreferences::Event_Close() {
  mGlobals::bPreferencesIsOpen = false;
}

::wPreferences& win::wPreferences() { return fw::Implicit<::wPreferences>(); }
