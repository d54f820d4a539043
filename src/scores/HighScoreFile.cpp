#include "scores/HighScoreFile.h"

#include "app/mGlobals.h"
#include "framework/Strings.h"

namespace highscores {

fw::FolderItem File() {
  fw::FolderItem folder = fw::SpecialFolder::SharedDocuments();
  if (folder.IsNull()) return {};
  return folder.Child(kFileName);
}

void Read() {
  fw::FolderItem file = File();
  if (file.IsNull() || !file.Exists()) return;
  auto in = file.OpenAsTextFile();
  if (!in) return;  // exists but unreadable: keep the empty table, start-up goes on

  for (std::size_t slot = 0; slot < mGlobals::sHSDetail.size(); ++slot) {
    if (!in->EOF()) mGlobals::sHSDetail[slot] = mGlobals::mDecodeWordReverse2(in->ReadLine());
    // A damaged score line gives 0 or clamps to the Int32 range rather than overflowing.
    if (!in->EOF()) mGlobals::iHSScore[slot] = fw::Val(mGlobals::mDecodeWordReverse2(in->ReadLine()));
  }
  in->Close();
}

}  // namespace highscores
