#include "scores/wEnterName.h"

#include <string>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"
#include "scores/HighScoreFile.h"
#include "scores/myEasyUDPSocket.h"
#include "scores/wHighScores.h"

namespace {

constexpr int kWidth = 734;
constexpr int kHeight = 240;
constexpr int kNameMaxChars = 50;
// A category text this long or longer wraps onto several lines.
constexpr int kCategoryWrapChars = 41;

// What the score collector listens for.
constexpr int kReportPort = 5563;
constexpr std::int32_t kReportCommand = 510;

}  // namespace

wEnterName::wEnterName() {
  mLayout();
  mCreateControls();
}

void wEnterName::mLayout() {
  SetBackdrop(pEnterName());
  SetMenuBar(&app::MenuBar1());
  SetTitle("Game Over");
  SetFixedSize(kWidth, kHeight);
  SetCloseBox(false);
  SetMinimizeBox(true);
  SetBackColor(fw::RGB(255, 255, 255));
}

void wEnterName::mCreateControls() {
  edtName.SetName("edtName");
  edtName.SetBounds(67, 173, 416, 46);
  edtName.SetTextFont("Geneva");
  edtName.SetTextSize(24);
  edtName.SetTextColor(fw::RGB(0, 0, 0));
  edtName.SetAlignment(fw::Alignment::Left);
  edtName.SetBorder(true);
  edtName.SetLimitText(kNameMaxChars);

  stName.SetName("stName");
  stName.SetBounds(67, 129, 416, 39);
  stName.SetText("Enter your name:");
  stName.SetTextFont("Geneva");
  stName.SetTextSize(24);
  stName.SetTextColor(fw::RGB(0, 0, 0));
  stName.SetAlignment(fw::Alignment::Left);

  pContinue.SetName("pContinue");
  pContinue.SetBounds(493, 173, 201, 46);
  pContinue.SetCaption("Enter");
  pContinue.SetTextFont("Geneva");
  pContinue.SetTextSize(24);
  pContinue.SetDefault(true);
  pContinue.Action = [this] { pContinue_Action(); };

  stCat.SetName("stCat");
  stCat.SetBounds(62, 25, 632, 43);
  stCat.SetText("Category - Mode - Difficulty");
  stCat.SetTextFont("Geneva");
  stCat.SetTextSize(24);
  stCat.SetBold(true);
  stCat.SetTextColor(fw::RGB(255, 0, 0));
  stCat.SetAlignment(fw::Alignment::Center);
  stCat.SetMultiline(false);

  stScore.SetName("stScore");
  stScore.SetBounds(60, 77, 634, 43);
  stScore.SetText("Score - Time");
  stScore.SetTextFont("Geneva");
  stScore.SetTextSize(24);
  stScore.SetBold(true);
  stScore.SetTextColor(fw::RGB(0, 128, 64));
  stScore.SetAlignment(fw::Alignment::Center);
  stScore.SetMultiline(false);

  // Reaches past the top and bottom edges on purpose: a strip without visible ends.
  Canvas1.SetName("Canvas1");
  Canvas1.SetBackdrop(pBlueBorder());
  Canvas1.SetBounds(-1, -4, 40, 310);
}

void wEnterName::Event_Open() {
  iRoundScore = mGlobals::iScore;
  mAppearanceUpdate();

  const std::string category =
      mGlobals::sMode + " - " + mGlobals::sGamePlayStyle + " - " + mGlobals::sDifficulty;
  if (fw::Len(category) < kCategoryWrapChars) {
    stCat.SetBounds(52, 25, 632, 43);
    stCat.SetMultiline(false);
  } else {
    stCat.SetBounds(52, 5, 632, 68);
    stCat.SetMultiline(true);
  }
  stCat.SetText(category);
  stScore.SetText(fw::Str(iRoundScore) + " Points");
  edtName.SetFocus();
}

void wEnterName::mAppearanceUpdate() {
  for (fw::Control* c : std::initializer_list<fw::Control*>{&stCat, &stScore, &stName, &pContinue, &edtName}) {
    c->SetTextFont(mGlobals::sTheFont);
    c->SetTextSize(mGlobals::iTheFontSize + 12);
  }
}

void wEnterName::pContinue_Action() {
  if (bEntered || IsClosing()) return;

  // A line break (pasted into the field) would split the entry over two lines of the file, and
  // a U+FEFF would be lost from it when the file is read back.
  const std::string name = highscores::StorableText(edtName.Text());
  if (name.empty()) {
    fw::Beep();  // the system alert, whatever the sound setting
    return;
  }
  bEntered = true;
  if (name != edtName.Text()) edtName.SetText(name);

  // Showing an open high-score window would only bring it forward without refilling it.
  if (mGlobals::bHighScoreIsOpen) {
    if (auto* old = fw::FindOpen<::wHighScores>()) old->Close();
  }

  mGlobals::sPlayerName = name;
  // The high-score window marks the rows of the last round's score; that is this round even
  // when a start screen opened meanwhile and reset the global.
  mGlobals::iScore = iRoundScore;
  if (mGlobals::iHSScore[9] < iRoundScore) {
    mAdjustHighScoreList();
    mSaveHighScoreList();  // a failed write keeps the entry in memory for this run
  }

  Hide();
  win::wHighScores().Show();
  Close();
}

void wEnterName::Event_CloseRequest() { pContinue_Action(); }

void wEnterName::mAdjustHighScoreList() {
  auto& detail = mGlobals::sHSDetail;
  auto& score = mGlobals::iHSScore;

  // The first slot whose score is not above the new one: ties go above equal entries.
  std::size_t k = 0;
  while (k < score.size() && score[k] > iRoundScore) ++k;
  if (k == score.size()) return;

  // Move slots k..8 down by one; the old last entry drops out.
  for (std::size_t j = score.size() - 1; j > k; --j) {
    detail[j] = detail[j - 1];
    score[j] = score[j - 1];
  }
  detail[k] = mGlobals::sPlayerName + ", " + stCat.Text();
  score[k] = iRoundScore;
}

bool wEnterName::mSaveHighScoreList() { return highscores::Write(); }

void wEnterName::Event_Close() { mSendResultReport(); }

void wEnterName::mSendResultReport() {
  if (!mGlobals::bScoreCollectorActive) return;

  const std::string report =
      edtName.Text() + ", " + app::kTitleAndVersion + ", " + stCat.Text() + ", " + stScore.Text();
  const std::string scrambled = mGlobals::mEncodeWordReverse(report);

  // A fresh socket per report, gone when this returns. Any failure on the way is silent and
  // never keeps the window from closing.
  myEasyUDPSocket socket;
  socket.Bind(kReportPort);
  socket.SetSendToSelf(true);  // a collector on this computer hears it too
  const std::string& group = mGlobals::sScoreCollectorProgID;
  socket.Register(group);
  socket.SendMessageToGroup(group, kReportCommand, scrambled);
  socket.Unregister(group);
}

::wEnterName& win::wEnterName() { return fw::Implicit<::wEnterName>(); }
