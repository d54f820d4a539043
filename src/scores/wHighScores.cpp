#include "scores/wHighScores.h"

#include <functional>
#include <string>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "scores/wEnterName.h"
#include "screens/wSplash.h"

namespace {

constexpr int kWidth = 670;
constexpr int kHeight = 426;

constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
constexpr fw::Color kRed = fw::RGB(255, 0, 0);
constexpr fw::Color kBlue = fw::RGB(0, 0, 255);

// The heading's ring: each text is followed by the next, the last by the first.
constexpr std::array<const char*, 6> kHeadings = {
    "< High Scores >",
    "<< High Scores >>",
    "<<< High Scores >>>",
    "<<   High Scores   >>",
    "<     High Scores     >",
    " High Scores ",
};

constexpr const char* kEllipsis = "\u2026";
constexpr int kRowSpare = 8;

constexpr std::array<int, 10> kRowTops = {52, 83, 115, 147, 179, 211, 243, 275, 307, 339};

// The largest k from `lo` to `hi` for which fits(k) holds, fits growing false as k grows; -1
// when none does. Halving keeps a long text (the file may hold anything) quick to cut.
int LongestFit(int lo, int hi, const std::function<bool(int)>& fits) {
  int best = -1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// The first `keep` characters of a text, without the blanks and dashes the cut leaves at their
// end, and an ellipsis that marks the cut.
std::string CutAfter(const std::string& text, int keep) {
  std::string kept = fw::Trim(fw::Left(text, keep));
  while (!kept.empty() && (kept.back() == '-' || kept.back() == ' ')) kept.pop_back();
  return kept + kEllipsis;
}

}  // namespace

wHighScores::wHighScores()
    : rows_{&edtHighScore,  &edtHighScore1, &edtHighScore2, &edtHighScore3, &edtHighScore4,
            &edtHighScore5, &edtHighScore6, &edtHighScore7, &edtHighScore8, &edtHighScore9} {
  mLayout();
  mCreateControls();
}

void wHighScores::mLayout() {
  SetBackdrop(p1000x700());
  SetMenuBar(&app::MenuBar1());
  SetTitle("Tandrel Typing");
  SetFixedSize(kWidth, kHeight);
  SetCloseBox(false);
  SetMinimizeBox(true);
}

void wHighScores::mCreateControls() {
  stHighScores.SetName("stHighScores");
  stHighScores.SetBounds(0, 8, 670, 48);
  stHighScores.SetText(kHeadings[0]);
  stHighScores.SetTextFont("Geneva");
  stHighScores.SetTextSize(18);
  stHighScores.SetBold(true);
  stHighScores.SetTextColor(kRed);
  stHighScores.SetAlignment(fw::Alignment::Center);
  stHighScores.SetMultiline(false);

  pbContinue.SetName("pbContinue");
  pbContinue.SetBounds(292, 379, 107, 27);
  pbContinue.SetCaption("Continue");
  pbContinue.SetTextFont("Geneva");
  pbContinue.SetTextSize(14);
  pbContinue.SetDefault(true);
  pbContinue.Action = [this] { pbContinue_Action(); };

  for (int i = 0; i < 10; ++i) {
    fw::StaticText& row = Row(i);
    row.SetName(i == 0 ? "edtHighScore" : "edtHighScore" + std::to_string(i));
    row.SetBounds(17, kRowTops[static_cast<std::size_t>(i)], 635, 28);
    row.SetTextFont("Geneva");
    row.SetTextSize(14);
    row.SetBold(true);
    row.SetTextColor(kBlack);
    row.SetAlignment(fw::Alignment::Center);
    row.SetMultiline(false);
  }

  tmrLabelDisplay.Action = [this] { tmrLabelDisplay_Action(); };

  Canvas1.SetName("Canvas1");
  Canvas1.SetBackdrop(pRedBorder());
  Canvas1.SetBounds(-2, -1, 678, 11);
  Canvas2.SetName("Canvas2");
  Canvas2.SetBackdrop(pRedBorder());
  Canvas2.SetBounds(-2, 415, 678, 11);

  tmrColor.Action = [this] { tmrColor_Action(); };
}

void wHighScores::Event_Open() {
  mGlobals::bHighScoreIsOpen = true;
  mAppearanceUpdate();
  SetTitle(app::kTitleAndVersion);

  for (int i = 0; i < 10; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const std::string& detail = mGlobals::sHSDetail[slot];
    if (fw::SameText(detail, "No Score")) continue;  // an empty slot is a blank row
    fw::StaticText& row = Row(i);
    row.SetText(mFitRow(detail, ", " + fw::Str(mGlobals::iHSScore[slot]) + " points"));
    if (mGlobals::iHSScore[slot] == mGlobals::iScore) {
      row.SetTextColor(kRed);
      row.SetBold(true);
    }
  }
}

// A row stays on one line; one wider than its label would lose both ends, the points among
// them. The points always stay whole. The player's name gives way first: it is cut down to as
// little as its first letter. When that is not enough, the category is cut too, from its end.
// Each cut is marked by an ellipsis. The name is what comes before the last ", " of the detail
// (a category holds no comma); a detail without one is cut as a name.
std::string wHighScores::mFitRow(const std::string& detail, const std::string& points) {
  fw::Graphics& g = GetGraphics();
  g.SetTextFont(mGlobals::sTheFont);
  g.SetTextSize(mGlobals::iTheFontSize + 2);
  g.SetBold(true);
  // A few pixels to spare: the row's own font is smoothed and may run a little wider.
  const double room = edtHighScore.Width() - kRowSpare;
  const auto fits = [&](const std::string& text) { return g.StringWidth(text) <= room; };

  const std::string whole = detail + points;
  if (fits(whole)) return whole;

  const std::string::size_type comma = detail.rfind(", ");
  const bool hasCategory = comma != std::string::npos;
  const std::string name = hasCategory ? detail.substr(0, comma) : detail;
  const std::string category = hasCategory ? detail.substr(comma + 2) : std::string();
  const std::string rest = hasCategory ? ", " + category + points : points;

  const int keep = LongestFit(1, fw::Len(name) - 1, [&](int k) { return fits(CutAfter(name, k) + rest); });
  if (keep >= 1) return CutAfter(name, keep) + rest;

  const std::string initial = fw::Len(name) > 1 ? CutAfter(name, 1) : name;
  if (hasCategory) {
    const auto withCategory = [&](int k) { return initial + ", " + CutAfter(category, k) + points; };
    const int kept = LongestFit(0, fw::Len(category) - 1, [&](int k) { return fits(withCategory(k)); });
    if (kept >= 0) return withCategory(kept);
  }
  // Only with a very large interface font: the points, whatever else is lost.
  return kEllipsis + points;
}

void wHighScores::mAppearanceUpdate() {
  stHighScores.SetTextFont(mGlobals::sTheFont);
  stHighScores.SetTextSize(mGlobals::iTheFontSize + 6);
  for (fw::StaticText* row : rows_) {
    row->SetTextFont(mGlobals::sTheFont);
    row->SetTextSize(mGlobals::iTheFontSize + 2);
  }
  pbContinue.SetTextFont(mGlobals::sTheFont);
  pbContinue.SetTextSize(mGlobals::iTheFontSize + 2);
}

void wHighScores::tmrLabelDisplay_Action() {
  const std::string now = stHighScores.Text();
  for (std::size_t i = 0; i < kHeadings.size(); ++i) {
    if (now == kHeadings[i]) {
      stHighScores.SetText(kHeadings[(i + 1) % kHeadings.size()]);
      return;
    }
  }
}

// One change per tick: the first red row turns blue; when none is red, the first blue one
// turns red. With several highlighted rows only the topmost keeps blinking once all are blue.
void wHighScores::tmrColor_Action() {
  for (fw::StaticText* row : rows_) {
    if (row->TextColor() == kRed) {
      row->SetTextColor(kBlue);
      return;
    }
  }
  for (fw::StaticText* row : rows_) {
    if (row->TextColor() == kBlue) {
      row->SetTextColor(kRed);
      return;
    }
  }
}

void wHighScores::pbContinue_Action() {
  if (bContinuing || IsClosing()) return;
  bContinuing = true;

  // Neither the start screen nor a round is open beneath: this window follows a round.
  const bool afterRound = !mGlobals::bSplashIsOpen && !mGlobals::bMainIsOpen;
  fw::Sound& sound = afterRound ? sndBegin() : sndType();
  if (mGlobals::bSoundOn) sound.Play();
  fw::WaitForSound(&sound, this);  // bounded; also waits out a sound started elsewhere
  if (IsClosing()) return;         // closed meanwhile (quit, or a name entry replaced it)

  if (afterRound) {
    Hide();
    // A name entry still waiting (this window was opened before its round ended) comes
    // first and leads on to the start screen itself. A start screen opened now could start
    // another round, whose "Continue" would get that older name entry back, and the newer
    // round's score would be lost.
    if (auto* entry = fw::FindOpen<::wEnterName>()) {
      entry->Show();
    } else {
      win::wSplash().Show();
    }
  }
  Close();
}

void wHighScores::Event_CloseRequest() { pbContinue_Action(); }

void wHighScores::Event_Close() { mGlobals::bHighScoreIsOpen = false; }

::wHighScores& win::wHighScores() { return fw::Implicit<::wHighScores>(); }
