#include "scores/wHighScores.h"

#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wHighScores::wHighScores() {
  SetTitle("High Scores");
  SetSize(400, 300);
}

void wHighScores::Event_Open() {
  mGlobals::bHighScoreIsOpen = true;
}

void wHighScores::Event_Close() {
  mGlobals::bHighScoreIsOpen = false;
}

::wHighScores& win::wHighScores() { return fw::Implicit<::wHighScores>(); }
