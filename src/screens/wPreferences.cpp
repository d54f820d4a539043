#include "screens/wPreferences.h"

#include "app/App.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

wPreferences::wPreferences() {
  Layout();
  CreateControls();
}

void wPreferences::Layout() {
  SetTitle("Preferences");
  SetFixedSize(290, 103);
  SetCloseBox(true);
  SetMinimizeBox(false);
}

void wPreferences::CreateControls() {
  chSound.SetName("chSound");
  chSound.SetBounds(55, 36, 172, 20);
  chSound.SetCaption("Sound");
  chSound.SetTextFont("Geneva");
  chSound.SetTextSize(12);
  chSound.SetValue(false);
  chSound.Action = [this] { chSound_Action(); };
}

void wPreferences::chSound_Action() {
  // Sound follows the box at once; the file is written only if the setting really changed.
  if (!mGlobals::bSoundOn && chSound.Value()) {
    mGlobals::bSoundOn = true;
    bSomethingChanged = true;
  }
  if (mGlobals::bSoundOn && !chSound.Value()) {
    mGlobals::bSoundOn = false;
    bSomethingChanged = true;
  }
}

void wPreferences::Event_Open() {
  mGlobals::bPreferencesIsOpen = true;
  chSound.SetValue(mGlobals::bSoundOn);
  bSomethingChanged = false;
}

void wPreferences::Event_Close() {
  if (bSomethingChanged) mWritePrefFile();
  mGlobals::bPreferencesIsOpen = false;
}

// The file goes to the shared preferences folder, or to the user's when the shared one does
// not take it. Start-up reads the user's folder first, so a file already there is replaced
// too; otherwise an older choice in it would win over the one saved now.
void wPreferences::mWritePrefFile() const {
  const std::string line = std::string(chSound.Value() ? "1" : "0") + fw::EndOfLine();
  const fw::FolderItem shared = fw::SpecialFolder::SharedPreferences().Child(app::kPrefFileName);
  const fw::FolderItem userFolder = fw::SpecialFolder::Preferences();
  const fw::FolderItem user = userFolder.Child(app::kPrefFileName);

  if (mWriteLine(shared, line)) {
    if (user.IsNull() || user.NativePath() == shared.NativePath() || !user.Exists()) return;
    // A stale file that cannot be replaced is removed, so start-up falls through to ours.
    if (!mWriteLine(user, line) && !user.IsFolder()) user.Delete();
    return;
  }
  // The user's folder may not exist yet on a fresh account.
  if (!userFolder.IsNull() && !userFolder.Exists()) userFolder.CreateAsFolder();
  // When this fails too nothing is written: the setting holds for this run only.
  mWriteLine(user, line);
}

bool wPreferences::mWriteLine(const fw::FolderItem& file, const std::string& line) {
  std::unique_ptr<fw::TextOutputStream> out = file.CreateTextFile();
  if (!out) return false;
  out->Write(line);
  if (!out->Close()) return false;
  file.SetMacCreator("vKX3");
  file.SetMacType("pref");
  return true;
}

::wPreferences& win::wPreferences() { return fw::Implicit<::wPreferences>(); }
