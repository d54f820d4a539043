#pragma once
// The help window: seven topic links on the left, the chosen help text on the right, and the
// home page's address under it as a link to the page. Opens on the introductory text.
#include <string>

#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"
#include "help/LinkLabel.h"

class wHelp : public fw::Window {
 public:
  wHelp();

  fw::EditField EditField1{this, true};  // the help text shown
  LinkLabel StaticText1{this};           // the home page
  LinkLabel StaticText2{this};           // "General Information"
  LinkLabel StaticText3{this};           // "System Requirements"
  LinkLabel StaticText4{this};           // "What's new in this version?"
  LinkLabel StaticText5{this};           // "Frequently Asked Questions"
  LinkLabel StaticText7{this};           // "Support"
  LinkLabel StaticText8{this};           // "Use and Distribution"
  LinkLabel StaticText9{this};           // "Other Titles"

  void StaticText1_MouseUp(int x, int y);
  void StaticText2_MouseUp(int x, int y);
  void StaticText3_MouseUp(int x, int y);
  void StaticText4_MouseUp(int x, int y);
  void StaticText5_MouseUp(int x, int y);
  void StaticText7_MouseUp(int x, int y);
  void StaticText8_MouseUp(int x, int y);
  void StaticText9_MouseUp(int x, int y);

  void Event_Open() override;
  void Event_Close() override;
  void mAppearanceUpdate();

 private:
  void Layout();
  void CreateControls();
  // Replaces the whole text shown, from its first line.
  void mShowText(const std::string& text);
};
