// Mock-ups of the windows: the pictures at their places with the controls sketched over them,
// written as PNG files. They show whether the artwork leaves the texts readable and the
// controls' places clear; the build does not make them.
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>

#include <cstdio>

#include "Generator.h"
#include "Paint.h"

namespace gen {
namespace {

// Builds one window mock-up: a white image with a painter on it, picture and control sketches
// drawn in call order so that later calls cover earlier ones, and a flag that records any picture
// that could not be loaded.
class Mock {
 public:
  // The painter is bound to `img_` here, which works only because `img_` is declared before `p_`
  // and so is built first; swapping the two fields would start the painter on an unbuilt image.
  Mock(const std::string& resources, int w, int h) : resources_(resources), img_(WhiteImage(w, h)), p_(&img_) {
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
  }

  // A picture shown on a canvas: drawn at the canvas's corner, clipped to the canvas.
  void Picture(const char* name, int x, int y, int w, int h) {
    QImage pic(QString::fromStdString(resources_ + "/" + name + ".bmp"));
    // A missing picture does not stop the mock-up: the rest is still drawn and written, but `Save`
    // then reports failure.
    if (pic.isNull()) {
      std::fprintf(stderr, "preview: missing %s\n", name);
      ok_ = false;
      return;
    }
    // Save and restore keep the clip from narrowing every later drawing. The clip cuts a larger
    // picture to its canvas; the 1000 x 700 backdrop on the 670 x 426 high-score canvas shows only
    // its top left.
    p_.save();
    p_.setClipRect(x, y, w, h);
    p_.drawImage(x, y, pic);
    p_.restore();
  }
  void Label(const QString& text, int x, int y, int w, int h, double size, QColor c, bool bold = false,
             int align = Qt::AlignLeft | Qt::AlignTop) {
    p_.setFont(Font(size, bold));
    p_.setPen(c);
    // Word wrap is always added to the caller's alignment, so a long label breaks inside its box
    // instead of running past it.
    p_.drawText(QRect(x, y, w, h), align | Qt::TextWordWrap, text);
  }
  // The half-pixel offset puts the one-pixel pen on whole pixels so the border stays sharp; the
  // text is inset 4 px across and 2 px down.
  void Field(int x, int y, int w, int h, const QString& text = {}, double size = 12) {
    p_.setPen(QColor(0x8A, 0x8A, 0x8A));
    p_.setBrush(Qt::white);
    p_.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
    Label(text, x + 4, y + 2, w - 8, h - 4, size, Qt::black);
  }
  void Button(int x, int y, int w, int h, const QString& text, double size = 14) {
    QLinearGradient g(QPointF(0, y), QPointF(0, y + h));
    g.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
    g.setColorAt(1, QColor(0xDD, 0xDD, 0xDD));
    p_.setBrush(g);
    p_.setPen(QColor(0x88, 0x88, 0x88));
    p_.drawRoundedRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), 4, 4);
    Label(text, x, y, w, h, size, Qt::black, false, Qt::AlignCenter);
  }
  // The frame starts 8 px down so the title straddles its top line. A white strip 8 px wider than
  // the title, starting at x + 8, erases the line under it, and the title starts at x + 12,
  // leaving 4 px clear on either side.
  void Group(int x, int y, int w, int h, const QString& title) {
    p_.setPen(QColor(0xA0, 0xA0, 0xA0));
    p_.setBrush(Qt::NoBrush);
    p_.drawRoundedRect(QRectF(x + 0.5, y + 8.5, w - 1, h - 9), 4, 4);
    p_.setFont(Font(13, false));
    const int tw = static_cast<int>(QFontMetricsF(Font(13, false)).horizontalAdvance(title)) + 8;
    p_.fillRect(x + 8, y, tw, 16, Qt::white);
    Label(title, x + 12, y, tw, 16, 13, Qt::black);
  }
  // The circle is centred at (x + 8, y + 15) with radius 6; the selected dot shares that centre,
  // and the text begins just right of the circle.
  void Radio(int x, int y, const QString& text, bool on) {
    p_.setPen(QColor(0x70, 0x70, 0x70));
    p_.setBrush(Qt::white);
    p_.drawEllipse(QPointF(x + 8, y + 15), 6, 6);
    if (on) {
      p_.setBrush(QColor(0x1E, 0x7B, 0xD8));
      p_.setPen(Qt::NoPen);
      p_.drawEllipse(QPointF(x + 8, y + 15), 3.5, 3.5);
    }
    Label(text, x + 16, y + 6, 140, 22, 14, Qt::black);
  }
  // Lets a caller end painting before taking zooms; `Save` checks `isActive`, so ending here does
  // not end the painter twice.
  QPainter& painter() { return p_; }
  // A part of the mock-up, enlarged, for a close look at the shading.
  bool SaveZoom(const QRect& part, int factor, const std::string& path) {
    // Fast transformation enlarges without smoothing, so each pixel becomes a factor x factor
    // block and the antialiasing shows as drawn: the 527 x 105 part at factor 2 becomes 1054 x
    // 210.
    const QImage zoom = img_.copy(part).scaled(part.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return zoom.save(QString::fromStdString(path), "PNG");
  }
  bool Save(const std::string& path) {
    if (p_.isActive()) p_.end();
    if (!img_.save(QString::fromStdString(path), "PNG")) {
      std::fprintf(stderr, "preview: cannot write %s\n", path.c_str());
      return false;
    }
    // The file may be written yet `false` returned, when a picture was missing earlier.
    return ok_;
  }

 private:
  std::string resources_;
  QImage img_;
  QPainter p_;
  bool ok_ = true;
};

bool GameWindow(const std::string& res, const std::string& out) {
  // The canvas is larger than the 1000 x 700 backdrop, so its right and bottom margins stay white,
  // as in the window.
  Mock m(res, 1017, 735);
  m.Picture("p1000x700", 0, 0, 1017, 735);
  // A few words on the play field, drawn as the game draws them.
  m.Label("banana", 120, 80, 200, 30, 18, Qt::black);
  m.Label("carrot", 420, 240, 200, 30, 18, Qt::black);
  m.Label("pumpkin", 610, 470, 200, 30, 18, Qt::black);
  m.Label("Fruits and Vegetables", 782, 25, 213, 55, 18, Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("Score 1240", 780, 98, 215, 39, 18, Qt::black, false, Qt::AlignCenter);
  m.Label("Typed 9", 793, 177, 197, 20, 12, Qt::black);
  m.Field(793, 201, 195, 150, "apple\npear\nplum");
  m.Label("Missed 1", 793, 375, 195, 20, 12, Qt::black);
  m.Field(793, 398, 195, 150, "grape");
  m.Label("Game Play Style", 773, 573, 235, 20, 14, QColor(0x00, 0xFF, 0xFF), false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("Infinite Drop\nEasy", 772, 593, 235, 48, 18, QColor(0x00, 0x80, 0xFF), false, Qt::AlignHCenter | Qt::AlignTop);
  // The typed-key ticker: each letter further left is smaller and greyer, from 48 px black down to
  // 10 px mid-grey.
  m.Label("x", 383, 659, 72, 58, 48, Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("e", 321, 665, 56, 46, 36, QColor(0x33, 0x33, 0x33), false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("p", 262, 669, 51, 38, 28, QColor(0x4C, 0x4C, 0x4C), false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("a", 214, 673, 40, 29, 18, QColor(0x66, 0x66, 0x66), false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("r", 173, 679, 34, 20, 10, QColor(0x7F, 0x7F, 0x7F), false, Qt::AlignHCenter | Qt::AlignTop);
  m.Label("Game Over", 562, 653, 359, 48, 24, QColor(0xFF, 0, 0), true, Qt::AlignHCenter | Qt::AlignTop);
  // Each ball is drawn before its caption so the white text lies on the ball's dark body.
  m.Picture("pRedBall", 505, 645, 85, 84);
  m.Label("End\nGame", 521, 665, 57, 43, 14, Qt::white, true, Qt::AlignHCenter | Qt::AlignTop);
  m.Picture("pGreenBall", 920, 635, 87, 84);
  m.Label("Continue", 920, 667, 87, 28, 14, Qt::white, true, Qt::AlignHCenter | Qt::AlignTop);
  m.painter().end();
  // The zoom is called before `&& ok`, so every save runs even after an earlier one failed; `ok`
  // only collects the results.
  bool ok = m.SaveZoom(QRect(490, 630, 527, 105), 2, out + "/game-window-bottom.png");
  ok = m.SaveZoom(QRect(760, 550, 257, 110), 3, out + "/game-window-style.png") && ok;
  return m.Save(out + "/game-window.png") && ok;
}

bool StartScreen(const std::string& res, const std::string& out) {
  Mock m(res, 795, 475);
  // Balls come first so that the title strip, drawn next, covers the light-blue ball's top rows;
  // buttons, groups and the borders follow on top.
  m.Picture("pLightBlueBall", 586, 89, 127, 126);
  m.Picture("pPinkBall", 491, 261, 248, 249);
  m.Picture("pGreenBall", 278, 288, 91, 89);
  m.Picture("pRedBall", 70, 389, 91, 84);
  m.Picture("logo_large", 97, 1, 591, 100);
  const struct { int x, y; const char* text; } buttons[] = {
      {514, 407, "Countries"}, {514, 366, "Parts of the Body"}, {514, 323, "Technology"},
      {514, 281, "Fruits and Vegetables"}, {49, 323, "Letters and Numbers"}, {49, 366, "Three Letter Words"},
      {49, 281, "Numbers"}, {283, 323, "Music"}, {281, 237, "Nursery Rhymes"}, {283, 366, "Sports"},
      {513, 237, "Shakespeare"}, {283, 407, "Science Fiction"}, {281, 281, "Animals"},
      {49, 407, "Four Letter Words"}, {49, 237, "Letters"}};
  for (const auto& b : buttons) m.Button(b.x, b.y, 227, 31, b.text);
  m.Group(506, 104, 160, 118, "Difficulty");
  m.Radio(515, 127, " Easy", true);
  m.Radio(515, 159, " Medium", false);
  m.Radio(515, 190, " Hard", false);
  m.Group(141, 104, 345, 118, "Game Play Mode");
  m.Radio(153, 127, " Drop 100", true);
  m.Radio(153, 159, " 10 Hit Bottom", false);
  m.Radio(153, 190, " Infinite Drop", false);
  m.Radio(318, 127, " 3:00 Countdown", false);
  m.Radio(318, 159, " 5:00 Countdown", false);
  m.Button(362, 193, 60, 22, "?");
  // The borders start at negative coordinates, so their first pixels fall outside the image and
  // only the rest shows.
  m.Picture("pBlueBorder2", -3, -4, 40, 552);
  m.Picture("pBlueBorder", 760, -4, 40, 552);
  // The version sits in the clear right end of the title strip.
  m.Label("v1.2", 683, 52, 60, 20, 10, Qt::black, true);
  return m.Save(out + "/start-screen.png");
}

bool NameEntry(const std::string& res, const std::string& out) {
  Mock m(res, 734, 267);
  m.Picture("pEnterName", 0, 0, 734, 267);
  m.Field(67, 173, 416, 46, "Sam", 24);
  m.Label("Enter your name:", 67, 129, 416, 39, 24, Qt::black);
  m.Button(493, 173, 201, 46, "Enter", 24);
  m.Label("Fruits and Vegetables - Drop 100 - Easy", 52, 5, 632, 68, 24, QColor(255, 0, 0), true,
          Qt::AlignHCenter | Qt::AlignTop);
  m.Label("1240 Points", 60, 77, 634, 43, 24, QColor(0, 128, 64), true, Qt::AlignHCenter | Qt::AlignTop);
  // The 310-pixel canvas shows only the top 310 rows of the 552-row border.
  m.Picture("pBlueBorder", -1, -4, 40, 310);
  return m.Save(out + "/name-entry.png");
}

bool HighScores(const std::string& res, const std::string& out) {
  Mock m(res, 670, 426);
  m.Picture("p1000x700", 0, 0, 670, 426);
  m.Label("<< High Scores >>", 0, 8, 670, 48, 18, QColor(255, 0, 0), true, Qt::AlignHCenter | Qt::AlignTop);
  const char* rows[] = {"Sam, Fruits and Vegetables - Drop 100 - Easy, 1240 points",
                        "Alex, Animals - 10 Hit Bottom - Medium, 980 points",
                        "Robin, Letters - Drop 100 - Easy, 610 points"};
  // Ten rows, only the first three filled; from the second row on each moves up one pixel, giving
  // tops of 52, 83, 115 and so on. The first row is red and the empty ones draw nothing.
  for (int i = 0; i < 10; ++i) {
    const int top = 52 + i * 32 - (i > 0 ? 1 : 0);
    m.Label(i < 3 ? rows[i] : "", 17, top, 635, 28, 14, i == 0 ? QColor(255, 0, 0) : Qt::black, true,
            Qt::AlignHCenter | Qt::AlignTop);
  }
  m.Button(292, 379, 107, 27, "Continue");
  // The red rules are drawn last, over the backdrop and rows, across the top and bottom edges.
  m.Picture("pRedBorder", -2, -1, 678, 11);
  m.Picture("pRedBorder", -2, 415, 678, 11);
  return m.Save(out + "/high-scores.png");
}

bool About(const std::string& res, const std::string& out) {
  // No backdrop picture here: the window is plain white, and the emblem ends at row 127, where the
  // first text line begins.
  Mock m(res, 520, 224);
  m.Label("Made with care for families who like to type.", 20, 127, 480, 20, 12, Qt::black);
  m.Label("Thanks to everyone who played and suggested words.", 20, 150, 480, 20, 12, Qt::black);
  m.Picture("Tandrel", 8, 0, 122, 127);
  m.Picture("TandrelTitle", 135, 6, 385, 58);
  m.Label("v1.2", 444, 80, 68, 20, 10, Qt::black);
  m.Label("Collect results via the network using TDS Score Collector utility.", 21, 175, 479, 20, 12, Qt::black);
  m.Picture("logo_small", 144, 61, 295, 54);
  return m.Save(out + "/about.png");
}

}  // namespace

// Every preview runs even if an earlier one fails; the result is false when any mock-up failed.
bool WritePreviews(const std::string& resources, const std::string& folder) {
  bool ok = GameWindow(resources, folder);
  ok = StartScreen(resources, folder) && ok;
  ok = NameEntry(resources, folder) && ok;
  ok = HighScores(resources, folder) && ok;
  ok = About(resources, folder) && ok;
  return ok;
}

}  // namespace gen
