#pragma once
// Preferences: the "Sound" switch. A change applies at once; the preferences file is
// rewritten when the window closes after a change, so the choice holds at the next start.
#include <string>

#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"

namespace fw {
class FolderItem;
}

class wPreferences : public fw::Window {
 public:
  wPreferences();

  fw::CheckBox chSound{this};

  void chSound_Action();
  void Event_Open() override;
  void Event_Close() override;

 protected:
  bool bSomethingChanged = false;

 private:
  void Layout();
  void CreateControls();
  void mWritePrefFile() const;
  static bool mWriteLine(const fw::FolderItem& file, const std::string& line);
};
