// Drawing surfaces: persistent pixels, exact erasing, settings kept between requests,
// measuring, recording, pictures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"
#include "support/PlayFieldWindow.h"

namespace {

int DarkPixels(const fw::Graphics& g, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!(g.Pixel(x, y) == fw::RGB(255, 255, 255))) ++n;
  return n;
}

void Word(fw::Canvas& c, const std::string& text, int x, int y, fw::Color color) {
  // As the game does: the surface is asked for again before every setting.
  c.GetGraphics().SetTextSize(18);
  c.GetGraphics().SetTextFont("Arial");
  c.GetGraphics().SetForeColor(color);
  c.GetGraphics().DrawString(text, x, y, 0, false);
}

using DrawingTest = HeadlessTest;

TEST_F(DrawingTest, CanvasKeepsWhatWasDrawnAndAWhiteRedrawErasesIt) {
  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  fw::Graphics& g = f.canvas.GetGraphics();
  EXPECT_EQ(g.Width(), 750);
  EXPECT_EQ(DarkPixels(g, 0, 0, 750, 625), 0);  // transparent until drawn on

  Word(f.canvas, "Shakespeare", 40, 100, fw::RGB(0, 0, 0));
  Word(f.canvas, "quixotic", 300, 106, fw::RGB(0, 0, 0));  // overlapping lines of text
  fw::test::Settle();  // a repaint must not lose the pixels
  const int drawn = DarkPixels(g, 0, 60, 750, 130);
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(DarkPixels(g, 0, 0, 40, 625), 0);  // left end at x

  Word(f.canvas, "Shakespeare", 40, 100, fw::RGB(255, 255, 255));
  EXPECT_GT(DarkPixels(g, 300, 60, 750, 130), 0);
  EXPECT_EQ(DarkPixels(g, 0, 60, 299, 130), 0);  // no faint trace of the erased word
  Word(f.canvas, "quixotic", 300, 106, fw::RGB(255, 255, 255));
  EXPECT_EQ(DarkPixels(g, 0, 0, 750, 625), 0);
}

TEST_F(DrawingTest, TextSitsOnItsBaselineAndIsClippedAtTheEdge) {
  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  fw::Graphics& g = f.canvas.GetGraphics();
  Word(f.canvas, "HHHH", 10, 50, fw::RGB(0, 0, 0));
  EXPECT_GT(DarkPixels(g, 10, 50 - g.TextAscent(), 80, 50), 0);
  EXPECT_EQ(DarkPixels(g, 0, 51, 750, 625), 0);  // capitals end on the baseline
  Word(f.canvas, "Bottom", 10, 630, fw::RGB(0, 0, 0));  // reaches below the field: cut off
  EXPECT_GT(DarkPixels(g, 10, 610, 100, 625), 0);
}

// One-line words are drawn from glyphs kept between draws; a wrapping draw lays its text out
// anew. Both must put the same pixels on the same baseline, also for a word drawn before.
TEST_F(DrawingTest, AWordDrawnFromItsKeptLayoutShowsWhatAWrappingDrawShows) {
  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  fw::Graphics& g = f.canvas.GetGraphics();
  auto block = [&g](int top) {
    std::vector<fw::Color> px;
    for (int y = top; y < top + 100; ++y)
      for (int x = 0; x < 700; ++x) px.push_back(g.Pixel(x, y));
    return px;
  };
  struct Case {
    std::string text;
    int size;
    bool bold;
  };
  for (const Case& c : {Case{"Shakespeare", 18, false}, Case{"quixotic", 48, true}, Case{"Shakespeare", 30, false},
                        Case{"gjpqy \xc3\xa9t\xc3\xa9", 9, false}}) {
    SCOPED_TRACE(c.text);
    for (int round = 0; round < 2; ++round) {  // the second time from the kept layout
      g.SetForeColor(fw::RGB(255, 255, 255));
      g.FillRect(0, 0, 750, 625);
      g.SetTextFont("Arial");
      g.SetTextSize(c.size);
      g.SetBold(c.bold);
      g.SetForeColor(fw::RGB(0, 0, 0));
      g.DrawString(c.text, 20, 70, 0, false);
      g.DrawString(c.text, 20, 370, 600, false);
      const std::vector<fw::Color> oneLine = block(0);
      EXPECT_EQ(oneLine, block(300));
      EXPECT_NE(oneLine, std::vector<fw::Color>(oneLine.size(), fw::RGB(255, 255, 255))) << "nothing drawn";
    }
  }
}

TEST_F(DrawingTest, SettingsPersistAndMeasuringCanBeScripted) {
  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  fw::Graphics& g = f.GetGraphics();
  g.SetTextFont("Arial");
  g.SetTextSize(18);
  EXPECT_EQ(f.GetGraphics().TextFont(), "Arial");
  EXPECT_EQ(f.GetGraphics().TextSize(), 18);
  const double w = g.StringWidth("Countries");
  EXPECT_GT(w, 40.0);
  EXPECT_LT(w, 150.0);
  // The window measures as the canvas draws.
  f.canvas.GetGraphics().SetTextFont("Arial");
  f.canvas.GetGraphics().SetTextSize(18);
  EXPECT_DOUBLE_EQ(f.canvas.GetGraphics().StringWidth("Countries"), w);

  fw::test::SetTextWidth([](const std::string& font, int size, const std::string& text) {
    return font == "Arial" && size == 18 ? 10.5 * static_cast<double>(text.size()) : -1.0;
  });
  EXPECT_DOUBLE_EQ(g.StringWidth("abcd"), 42.0);
  fw::test::Reset();
  auto& again = fw::Implicit<PlayFieldWindow>();
  again.GetGraphics().SetTextFont("Arial");
  again.GetGraphics().SetTextSize(18);
  EXPECT_NE(again.GetGraphics().StringWidth("abcd"), 42.0);
}

TEST_F(DrawingTest, DrawCallsAreRecordedOnlyWhenAsked) {
  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  Word(f.canvas, "one", 1, 20, fw::RGB(0, 0, 0));
  EXPECT_TRUE(fw::test::Recorded().draws.empty());
  fw::test::Recorded().recordDraws = true;
  Word(f.canvas, "two", 5, 30, fw::RGB(255, 255, 255));
  ASSERT_EQ(fw::test::Recorded().draws.size(), 1u);
  const fw::test::DrawCall& d = fw::test::Recorded().draws[0];
  EXPECT_EQ(d.text, "two");
  EXPECT_EQ(d.x, 5);
  EXPECT_EQ(d.y, 30);
  EXPECT_EQ(d.color, fw::RGB(255, 255, 255));
  EXPECT_EQ(d.font, "Arial");
  EXPECT_EQ(d.size, 18);
}

TEST_F(DrawingTest, PicturesOpenFromBmpAndMissingOnesAreNull) {
  const std::filesystem::path dir = fw::test::TempRoot();
  EXPECT_EQ(fw::Picture::Open((dir / "missing.bmp").string()), nullptr);
  {
    std::ofstream junk(dir / "junk.bmp", std::ios::binary);
    junk << "not a picture";
  }
  EXPECT_EQ(fw::Picture::Open((dir / "junk.bmp").string()), nullptr);

  // A 2x1 24-bit BMP: one red and one blue pixel, rows padded to 4 bytes.
  const unsigned char bmp[] = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                        // file header
      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,  // info header
      0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 255, 255, 0, 0, 0, 0};  // BGR red, BGR blue, padding
  {
    std::ofstream out(dir / "two.bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  }
  auto pic = fw::Picture::Open((dir / "two.bmp").string());
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Width(), 2);
  EXPECT_EQ(pic->Height(), 1);

  PlayFieldWindow& f = fw::Implicit<PlayFieldWindow>();
  f.canvas.GetGraphics().DrawPicture(pic.get(), 3, 4);
  EXPECT_EQ(f.canvas.GetGraphics().Pixel(3, 4), fw::RGB(255, 0, 0));
  EXPECT_EQ(f.canvas.GetGraphics().Pixel(4, 4), fw::RGB(0, 0, 255));
}

// --- what reaches the screen ---------------------------------------------------------------

// A one-colour 24-bit BMP of the given size, for a backdrop.
std::unique_ptr<fw::Picture> SolidPicture(int width, int height, fw::Color c) {
  const int row = (width * 3 + 3) / 4 * 4;
  std::string bmp(54 + row * height, '\0');
  auto put32 = [&bmp](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int at = 54 + y * row + x * 3;
      bmp[at] = static_cast<char>(c.b);
      bmp[at + 1] = static_cast<char>(c.g);
      bmp[at + 2] = static_cast<char>(c.r);
    }
  const std::filesystem::path path = std::filesystem::path(fw::test::TempRoot()) / "solid.bmp";
  std::ofstream(path, std::ios::binary) << bmp;
  return fw::Picture::Open(path.string());
}

constexpr fw::Color kBack = fw::RGB(30, 60, 200), kGreen = fw::RGB(0, 160, 0), kRed = fw::RGB(255, 0, 0);

// A backdrop over the top-left part of the window, its back colour elsewhere, and a canvas
// (transparent until drawn on) across both.
class LayeredWindow : public fw::Window {
 public:
  fw::Canvas canvas{this};
  std::unique_ptr<fw::Picture> backdrop = SolidPicture(150, 100, kGreen);
  LayeredWindow() {
    SetSize(300, 200);
    SetBackColor(kBack);
    SetBackdrop(backdrop.get());
    canvas.SetBounds(20, 20, 260, 160);
  }
  void Square(int x, int y, fw::Color c) {  // canvas coordinates
    canvas.GetGraphics().SetForeColor(c);
    canvas.GetGraphics().FillRect(x, y, 20, 20);
  }
};

// Points in window coordinates: on the backdrop, on the back colour, each with and without
// the canvas above, and the two squares far apart that one repaint covers (the first just
// inside the backdrop's corner, so that a backdrop painted out of place shows).
struct Probe {
  const char* where;
  int x, y;
};
constexpr Probe kProbes[] = {
    {"backdrop", 10, 10},         {"back colour", 290, 190},   {"canvas over backdrop", 100, 90},
    {"canvas over back colour", 250, 150}, {"first square", 140, 90}, {"second square", 235, 155},
};

void ExpectScreenShows(LayeredWindow& w, const std::vector<fw::Color>& want) {
  for (std::size_t i = 0; i < std::size(kProbes); ++i) {
    const Probe& p = kProbes[i];
    EXPECT_EQ(fw::test::ScreenPixel(w, p.x, p.y), want[i]) << p.where;
    EXPECT_EQ(fw::test::WindowPixel(w, p.x, p.y), want[i]) << p.where << ", painted whole";
  }
}

TEST_F(DrawingTest, RepaintsOfSomePartsLeaveTheScreenAsAWholePaintWould) {
  LayeredWindow& w = fw::Implicit<LayeredWindow>();
  fw::test::Settle();
  ExpectScreenShows(w, {kGreen, kBack, kGreen, kBack, kGreen, kBack});

  w.Square(115, 65, kRed);   // (135, 85) in the window, on the backdrop's corner
  w.Square(210, 130, kRed);  // (230, 150), on the back colour
  fw::test::Settle();
  ExpectScreenShows(w, {kGreen, kBack, kGreen, kBack, kRed, kRed});

  w.canvas.SetVisible(false);  // the window paints where the canvas was, and only there
  fw::test::Settle();
  ExpectScreenShows(w, {kGreen, kBack, kGreen, kBack, kGreen, kBack});
  w.canvas.SetVisible(true);

  const fw::Color back2 = fw::RGB(250, 250, 0);
  w.SetBackColor(back2);  // nothing beneath the window's own painting shows through
  fw::test::Settle();
  ExpectScreenShows(w, {kGreen, back2, kGreen, back2, kRed, kRed});
}

TEST_F(DrawingTest, AYieldLeavesTheScreenAloneUntilTheHandlerIsOver) {
  LayeredWindow& w = fw::Implicit<LayeredWindow>();
  fw::test::Settle();
  w.Square(115, 65, kRed);
  fw::test::PumpAsYield();  // a game loop between two words: no half-drawn picture
  EXPECT_EQ(fw::test::ScreenPixel(w, 140, 90), kGreen);
  fw::test::Settle();
  EXPECT_EQ(fw::test::ScreenPixel(w, 140, 90), kRed);

  w.Square(210, 130, kRed);
  fw::test::Pump();  // a wait (a sound finishing) keeps the window painted
  EXPECT_EQ(fw::test::ScreenPixel(w, 235, 155), kRed);
}

}  // namespace

namespace {

// Words falling on a canvas (erased in white, drawn again lower) and a row of captions of
// different heights passing their texts along, as a round draws them: repaints asked for
// close together are merged, and what reaches the screen must still be what a whole paint
// of the window shows, everywhere.
class FallingWindow : public LayeredWindow {
 public:
  fw::StaticText captions[5] = {fw::StaticText{this}, fw::StaticText{this}, fw::StaticText{this},
                                fw::StaticText{this}, fw::StaticText{this}};
  FallingWindow() {
    const int sizes[5] = {10, 18, 28, 36, 48};
    int left = 60;
    for (int i = 0; i < 5; ++i) {
      captions[i].SetBounds(left, 170 - sizes[i], sizes[i] + 20, sizes[i] + 8);
      captions[i].SetTextSize(sizes[i]);
      captions[i].SetAlignment(fw::Alignment::Center);
      left += sizes[i] + 26;
    }
  }
  void Word(const std::string& text, int x, int y, fw::Color c) {
    fw::Graphics& g = canvas.GetGraphics();
    g.SetTextSize(18);
    g.SetTextFont("Arial");
    g.SetForeColor(c);
    g.DrawString(text, x, y);
  }
};

TEST_F(DrawingTest, MergedRepaintsLeaveTheScreenAsAWholePaintWould) {
  FallingWindow& w = fw::Implicit<FallingWindow>();
  fw::test::Settle();
  struct Falling {
    std::string text;
    int x, y;
  };
  std::vector<Falling> words = {{"elephant", 5, 20}, {"knee", 90, 24}, {"Saturn", 100, 60}, {"quixotic", 180, 10}};
  const char* keys = "qjxzvkqjzx";
  for (int tick = 0; tick < 10; ++tick) {
    for (Falling& word : words) {
      w.Word(word.text, word.x, word.y, fw::RGB(255, 255, 255));
      word.y += 7;
      w.Word(word.text, word.x, word.y, fw::RGB(0, 0, 0));
    }
    for (int i = 0; i < 4; ++i) w.captions[i].SetText(w.captions[i + 1].Text());
    w.captions[4].SetText(std::string(1, keys[tick]));
    w.captions[tick % 5].SetTextColor(tick % 2 ? kRed : fw::RGB(0, 0, 0));
    fw::test::Settle();
    ASSERT_EQ(fw::test::ScreenPixels(w, 0, 0, 300, 200), fw::test::WindowPixels(w, 0, 0, 300, 200))
        << "tick " << tick;
  }
}

}  // namespace
