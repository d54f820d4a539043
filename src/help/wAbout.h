#pragma once
// The about window: title and mascot pictures, version, credits, and whether results go to
// the score collector; when they do not, a link to the score collector's page.
#include "framework/controls/Controls.h"
#include "framework/windows/Window.h"
#include "help/LinkLabel.h"

class wAbout : public fw::Window {
 public:
  wAbout();

  fw::StaticText stCredit1{this};
  fw::StaticText stCredit2{this};
  fw::Canvas Canvas1{this};  // the mascot
  fw::Canvas Canvas2{this};  // the title picture
  fw::StaticText stProgramTitle{this};
  fw::StaticText stVersion{this};
  fw::StaticText stScoreCollector{this};
  LinkLabel stURL{this};     // the score collector's page
  fw::Canvas Canvas3{this};  // the small logo

  void stURL_MouseUp(int x, int y);

  void Event_Open() override;
  void Event_Close() override;
  void mAppearanceUpdate();

 private:
  void Layout();
  void CreateControls();
};

namespace about {
inline constexpr char kScoreCollectorPage[] = "https://tandrel-typing.example.org/score-collector/";
inline constexpr char kCollectorActive[] = "TDS Score Collector compatibility is active.";
inline constexpr char kCollectorOffer[] =
    "Collect results via the network using TDS Score Collector utility.";
}  // namespace about
