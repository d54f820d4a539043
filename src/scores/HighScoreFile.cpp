#include "scores/HighScoreFile.h"

#include <algorithm>

#include "app/mGlobals.h"
#include "framework/text/Strings.h"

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

std::string StorableText(const std::string& text) {
  std::string out = text;
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }),
            out.end());
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8
  for (std::size_t at = out.find(kByteOrderMark); at != std::string::npos; at = out.find(kByteOrderMark, at))
    out.erase(at, kByteOrderMark.size());
  return out;
}

bool Write() {
  // The whole content is built before the file is touched. Every line is scrambled by itself;
  // the line end is added afterwards and never scrambled.
  std::string content;
  for (std::size_t slot = 0; slot < mGlobals::sHSDetail.size(); ++slot) {
    content += mGlobals::mEncodeWordReverse2(StorableText(mGlobals::sHSDetail[slot]));
    content += fw::EndOfLine();
    content += mGlobals::mEncodeWordReverse2(fw::Str(mGlobals::iHSScore[slot]));
    content += fw::EndOfLine();
  }

  fw::FolderItem file = File();
  if (file.IsNull()) return false;
  const fw::FolderItem folder = file.Parent();
  if (!folder.IsFolder() && !folder.CreateAsFolder()) return false;
  auto out = file.CreateTextFile();
  if (!out) return false;
  out->Write(content);
  if (!out->Close()) return false;  // the previous file, if any, is still in place
  file.SetMacCreator("vKX3");
  file.SetMacType("pref");
  return true;
}

}  // namespace highscores
