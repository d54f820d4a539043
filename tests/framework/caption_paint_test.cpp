// A one-line caption is drawn from a layout kept between paints: it must show the very pixels
// a wrapping caption (laid out again on each paint) shows for a text that fits on one line,
// also after its text, font or colour changed.
#include <string>
#include <vector>

#include "support/HeadlessTest.h"

namespace {

class Captions : public fw::Window {
 public:
  fw::StaticText kept{this};     // one line: drawn from its kept layout
  fw::StaticText wrapped{this};  // wraps: laid out again on every paint

  Captions() {
    SetSize(400, 200);
    kept.SetBounds(10, 10, 180, 70);
    wrapped.SetBounds(10, 110, 180, 70);
    wrapped.SetMultiline(true);
  }
  template <class F>
  void Both(F set) {
    set(kept);
    set(wrapped);
  }
};

using CaptionPaintTest = HeadlessTest;

std::vector<fw::Color> Area(fw::Window& w, int top) { return fw::test::WindowPixels(w, 10, top, 180, 70); }

TEST_F(CaptionPaintTest, OneLineCaptionShowsWhatAWrappingCaptionShows) {
  struct Case {
    std::string text, font;
    int size;
    bool bold;
    fw::Alignment align;
    fw::Color color;
  };
  const std::vector<Case> cases = {
      {"q", "Geneva", 48, false, fw::Alignment::Center, fw::RGB(0, 0, 0)},
      {"W", "System", 18, false, fw::Alignment::Center, fw::RGB(0x66, 0x66, 0x66)},
      {"Typed 12", "Geneva", 10, false, fw::Alignment::Left, fw::RGB(255, 0, 0)},
      {"Score 1234", "Geneva", 20, true, fw::Alignment::Right, fw::RGB(255, 255, 255)},
      {"a&b </nil>", "Geneva", 13, false, fw::Alignment::Center, fw::RGB(0, 0, 255)},
      {"\xc3\xa9t\xc3\xa9 ffi", "Geneva", 17, false, fw::Alignment::Right, fw::RGB(30, 60, 90)},
  };
  Captions& w = fw::Implicit<Captions>();
  w.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The caption was painted with the previous row's settings: each change must show.
    w.Both([&](fw::StaticText& s) {
      s.SetText(c.text);
      s.SetTextFont(c.font);
      s.SetTextSize(c.size);
      s.SetBold(c.bold);
      s.SetAlignment(c.align);
      s.SetTextColor(c.color);
    });
    fw::test::Settle();
    const std::vector<fw::Color> kept = Area(w, 10);
    EXPECT_EQ(kept, Area(w, 110));
    EXPECT_NE(kept, std::vector<fw::Color>(kept.size(), kept.front())) << "nothing drawn";

    w.Both([&](fw::StaticText& s) { s.SetTextSize(c.size + 5); });  // the same text, larger
    fw::test::Settle();
    EXPECT_EQ(Area(w, 10), Area(w, 110));
  }
}

}  // namespace
