#include "help/wAbout.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wAbout::wAbout() {
  SetTitle("About Tandrel Typing");
  SetSize(400, 300);
}

void wAbout::Event_Open() {
  mGlobals::bAboutIsOpen = true;
}

void wAbout::Event_Close() {
  mGlobals::bAboutIsOpen = false;
}

::wAbout& win::wAbout() { return fw::Implicit<::wAbout>(); }
