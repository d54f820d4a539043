/*
 * Builds the about window and keeps it in step with the shared settings in mGlobals. The
 * constructor sets the window's size limits and places every control at fixed coordinates.
 * Event_Open then raises bAboutIsOpen, applies the current font through mAppearanceUpdate and
 * fills in the texts, and Event_Close lowers the flag. The window height and the link both follow
 * bScoreCollectorActive. When it is false, the window keeps the taller height, and the link to the
 * score collector's page is shown and clickable.
 */
#include "help/wAbout.h"

#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

namespace {

constexpr fw::Color kWhite = fw::RGB(255, 255, 255);
constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
constexpr fw::Color kBlue = fw::RGB(0, 0, 255);

constexpr int kWidth = 520;
constexpr int kShortHeight = 204;  // room for the status line only
constexpr int kTallHeight = 224;   // room for the link under it

void SetLabel(fw::StaticText& st, const char* name, int left, int top, int width, int height,
              fw::Alignment align = fw::Alignment::Left) {
  st.SetName(name);
  st.SetBounds(left, top, width, height);
  st.SetTextColor(kBlack);
  st.SetAlignment(align);
  st.SetMultiline(false);
}

}  // namespace

wAbout::wAbout() {
  Layout();
  CreateControls();
}

void wAbout::Layout() {
  SetTitle("About");
  SetSize(kWidth, kTallHeight);
  // The minimum and maximum span the two heights, leaving room for mAppearanceUpdate to pin either
  // one once the collector status is known.
  SetMinSize(kWidth, kShortHeight);
  SetMaxSize(kWidth, kTallHeight);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetBackColor(kWhite);
}

void wAbout::CreateControls() {
  SetLabel(stCredit1, "stCredit1", 20, 127, 480, 20);
  SetLabel(stCredit2, "stCredit2", 20, 150, 480, 20);

  Canvas1.SetName("Canvas1");
  Canvas1.SetBackdrop(Tandrel());
  Canvas1.SetBounds(8, 0, 122, 127);
  Canvas2.SetName("Canvas2");
  Canvas2.SetBackdrop(TandrelTitle());
  Canvas2.SetBounds(135, 6, 385, 58);

  SetLabel(stProgramTitle, "stProgramTitle", 20, 307, 358, 33, fw::Alignment::Center);
  stProgramTitle.SetBold(true);
  SetLabel(stVersion, "stVersion", 444, 80, 68, 20);
  SetLabel(stScoreCollector, "stScoreCollector", 21, 175, 479, 20);

  stURL.Layout("stURL", 20, 196, 480, 20, about::kScoreCollectorPage, kBlue, fw::Alignment::Left);
  stURL.MouseUp = [this](int x, int y) { stURL_MouseUp(x, y); };
  // The link starts hidden and inert; only the inactive-collector branch of Event_Open shows and
  // enables it.
  stURL.SetVisible(false);
  stURL.SetEnabled(false);

  Canvas3.SetName("Canvas3");
  Canvas3.SetBackdrop(logo_small());
  Canvas3.SetBounds(144, 61, 295, 54);
}

void wAbout::Event_Open() {
  mGlobals::bAboutIsOpen = true;
  mAppearanceUpdate();
  stProgramTitle.SetText(app::kTitle);
  stVersion.SetText(app::kVersionLabel);
  stCredit1.SetText("Game design, programming, pictures and sounds: the Tandrel Typing team.");
  stCredit2.SetText("Thanks to every family that played and told us what to make better.");
  if (mGlobals::bScoreCollectorActive) {
    stScoreCollector.SetText(about::kCollectorActive);
  } else {
    stScoreCollector.SetText(about::kCollectorOffer);
    stURL.SetVisible(true);
    stURL.SetEnabled(true);
  }
}

void wAbout::Event_Close() {
  mGlobals::bAboutIsOpen = false;
}

void wAbout::mAppearanceUpdate() {
  // The height follows the status; pinning the size keeps the window from being resized.
  const int height = mGlobals::bScoreCollectorActive ? kShortHeight : kTallHeight;
  SetFixedSize(kWidth, height);

  const std::string& font = mGlobals::sTheFont;
  const int size = mGlobals::iTheFontSize;
  for (fw::StaticText* st : {&stCredit1, &stCredit2, &stProgramTitle, &stVersion, &stScoreCollector,
                             &stURL.caption}) {
    st->SetTextFont(font);
    st->SetTextSize(size);
  }
  // These lines run after the loop so their overrides are not reset by it. At a base size of 12,
  // the title gets 24 and the version 10, while the other texts keep 12.
  stProgramTitle.SetTextSize(size + 12);
  stVersion.SetTextSize(size - 2);
}

// Opens the same address that the link displays as its text, so the click goes where the user
// reads.
void wAbout::stURL_MouseUp(int, int) { fw::ShowURL(about::kScoreCollectorPage); }

::wAbout& win::wAbout() { return fw::Implicit<::wAbout>(); }
