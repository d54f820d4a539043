#pragma once
// The start screen: the player picks a difficulty, a game play style and a word list; the
// word list starts a round. Every choice lives in mGlobals, so a start screen opened again
// after a round shows the last round's choices.
#include <string>

#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"

namespace fw {
class MenuItem;
}

class wSplash : public fw::Window {
 public:
  wSplash();

  // Controls in creation order: a control created later is drawn above the ones before it,
  // so the ball and border pictures lie behind the buttons that overlap them.
  fw::Canvas Canvas6{this};  // light-blue ball
  fw::Canvas Canvas5{this};  // pink ball
  fw::BevelButton BevelButton15{this, &Canvas5};
  fw::BevelButton BevelButton14{this, &Canvas5};
  fw::BevelButton BevelButton13{this, &Canvas5};
  fw::BevelButton BevelButton12{this, &Canvas5};
  fw::Canvas Canvas4{this};  // green ball
  fw::Canvas Canvas3{this};  // red ball
  fw::Canvas Canvas1{this};  // logo
  fw::BevelButton BevelButton1{this};
  fw::BevelButton BevelButton2{this};
  fw::BevelButton BevelButton3{this};
  fw::BevelButton BevelButton4{this};
  fw::BevelButton BevelButton6{this};
  fw::BevelButton BevelButton7{this};
  fw::BevelButton BevelButton8{this};
  fw::BevelButton BevelButton9{this};
  fw::BevelButton BevelButton10{this};
  fw::BevelButton BevelButton11{this};
  fw::GroupBox GroupBox1{this};
  fw::RadioButton rdHard{this, &GroupBox1};
  fw::RadioButton rdMedium{this, &GroupBox1};
  fw::RadioButton rdEasy{this, &GroupBox1};
  fw::GroupBox GroupBox2{this};
  fw::RadioButton rdInfiniteDrop{this, &GroupBox2};
  fw::RadioButton rd10HitBottom{this, &GroupBox2};
  fw::RadioButton rdDrop100{this, &GroupBox2};
  fw::RadioButton rd5MinCountdown{this, &GroupBox2};
  fw::RadioButton rd3MinCountdown{this, &GroupBox2};
  fw::BevelButton bvlModes{this, &GroupBox2};
  fw::Canvas Canvas2{this};  // left border strip
  fw::Canvas Canvas7{this};  // right border strip
  fw::StaticText stVersion{this};
  fw::BevelButton BevelButton5{this};

  // Word-list buttons: each starts a round with its list.
  void BevelButton1_Action();
  void BevelButton2_Action();
  void BevelButton3_Action();
  void BevelButton4_Action();
  void BevelButton5_Action();
  void BevelButton6_Action();
  void BevelButton7_Action();
  void BevelButton8_Action();
  void BevelButton9_Action();
  void BevelButton10_Action();
  void BevelButton11_Action();
  void BevelButton12_Action();
  void BevelButton13_Action();
  void BevelButton14_Action();
  void BevelButton15_Action();

  // Radio buttons: each writes its difficulty or game play style.
  void rdEasy_Action();
  void rdMedium_Action();
  void rdHard_Action();
  void rdDrop100_Action();
  void rd10HitBottom_Action();
  void rdInfiniteDrop_Action();
  void rd3MinCountdown_Action();
  void rd5MinCountdown_Action();

  void bvlModes_Action();

  void Event_Open() override;
  void Event_Close() override;
  void Event_EnableMenuItems() override;
  // The screen has no close box; a close request from the window manager quits the program,
  // the one way out of the start screen besides starting a round.
  void Event_CloseRequest() override;
  bool _FileShowHighScores_Action();

  fw::MenuItem* FileShowHighScores() const;

 protected:
  void mAppearanceUpdate();

 private:
  void Layout();
  void CreateControls();
  void AddMenuHandlers();
  void mStartRound(const std::string& selector, bool speakingLevel);
  void mChoose(const fw::RadioButton& rd, std::string& property, const char* value);
};
