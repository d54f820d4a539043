// Drawing surfaces: persistent pixels, exact erasing, settings kept between requests,
// measuring, recording, pictures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
