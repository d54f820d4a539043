#include "scores/ScoreCollectorKeyFile.h"

#include "app/mGlobals.h"
#include "framework/text/Strings.h"

namespace scorecollector {

// Looked up beside the program, never in the working directory: a key file planted in
// whatever folder the game happens to be started from must not redirect its reports.
fw::FolderItem KeyFile() {
  fw::FolderItem folder = fw::SpecialFolder::ApplicationFolder();
  if (folder.IsNull()) return {};
  return folder.Child(kKeyFileName);
}

void ReadKeyFile() {
  mGlobals::bScoreCollectorActive = false;
  mGlobals::sScoreCollectorProgID.clear();

  fw::FolderItem file = KeyFile();
  if (file.IsNull() || !file.Exists()) return;
  auto in = file.OpenAsTextFile();
  if (!in) return;  // exists but unreadable: reporting stays off

  if (!in->EOF()) in->ReadLine();  // line 1 belongs to the collector
  if (!in->EOF()) mGlobals::sScoreCollectorProgID = in->ReadLine();
  in->Close();
  mGlobals::bScoreCollectorActive = fw::Len(mGlobals::sScoreCollectorProgID) >= 5;
}

}  // namespace scorecollector
