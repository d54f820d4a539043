// The game's thirteen pictures. Each is drawn at the size of the canvas or window that shows it;
// where one picture serves two canvases it takes the size whose captions sit on it.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Generator.h"
#include "Paint.h"

namespace gen {
namespace {

// The two ball buttons of the game window carry white captions, so their bodies stay dark
// enough for white text wherever a caption lies.
const QColor kGreen(0x1E, 0x7B, 0x34);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kPink(0xF0, 0x62, 0x92);
const QColor kLightBlue(0x4F, 0xB3, 0xF6);
const QColor kBlue(0x1E, 0x7B, 0xD8);
// The dark panel under the play style and the alert line: dark enough for the style's blue,
// its light-blue header, the red alert and the white ball captions.
const QColor kPanelTop(0x07, 0x11, 0x2A);
const QColor kPanelBottom(0x04, 0x0A, 0x1A);
const QColor kPanelRim(0x3A, 0x5A, 0x8C);
// Behind the score, which is black and flashes white for a typed word: a middle blue that
// keeps both readable (about 4.6 : 1 each way).
const QColor kScoreCard(0x2E, 0x74, 0xD6);

// The play field of the game window, which must stay plain white: words are erased by
// drawing them again in white.
const QRectF kPlayField(16, 13, 750, 625);
// The left and right edges of the game window's column of cards, right of the play field.
constexpr double kColumnLeft = 774.5;
constexpr double kColumnRight = 997.5;
// The "Continue" ball as the game window shows it: its picture drawn on its canvas at
// 920, 635 (see ButtonBall).
struct BallPlace {
  QPointF c;
  double r;
};
constexpr double kButtonBallInset = 2.5;
const BallPlace kContinueBall{QPointF(920 + 87 / 2.0 - 0.5, 635 + 84 / 2.0 - 1.0), 84 / 2.0 - kButtonBallInset};

// A ball centred in the picture, leaving room for its shadow. Its surround is see-through.
QImage Ball(int w, int h, QColor colour) {
  QImage img = ClearImage(w, h);
  QPainter p(&img);
  const double r = std::min(w, h) / 2.0 - 2.5;
  DrawBall(p, QPointF(w / 2.0 - 0.5, h / 2.0 - 1.0), r, colour);
  return img;
}

// The same for a ball button, which carries a white caption: a dark glossy body whose light
// stays in a small cap at the top, above the caption.
QImage ButtonBall(int w, int h, QColor colour) {
  QImage img = ClearImage(w, h);
  QPainter p(&img);
  const double r = std::min(w, h) / 2.0 - kButtonBallInset;
  DrawButtonBall(p, QPointF(w / 2.0 - 0.5, h / 2.0 - 1.0), r, colour);
  return img;
}

// A panel of any outline with a vertical gradient over its height and a thin border.
void Panel(QPainter& p, const QPainterPath& outline, QColor top, QColor bottom, QColor border) {
  const QRectF r = outline.boundingRect();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, top);
  g.setColorAt(1.0, bottom);
  p.setBrush(g);
  p.setPen(QPen(border, 1.5));
  p.drawPath(outline);
  p.restore();
}

// The same, rounded.
void Panel(QPainter& p, const QRectF& r, QColor top, QColor bottom, QColor border, double radius) {
  QPainterPath outline;
  outline.addRoundedRect(r, radius, radius);
  Panel(p, outline, top, bottom, border);
}

// A rounded card with a thin border. Where a label lies on it, its fill is one plain colour.
void Card(QPainter& p, const QRectF& r, QColor fill, QColor border, double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(fill);
  p.setPen(QPen(border, 1.5));
  p.drawRoundedRect(r, radius, radius);
  p.restore();
}

// A dark card: a lighter rim finishes its edge on the white around it, and a gloss line lies
// along its top.
void DarkCard(QPainter& p, const QPainterPath& outline) {
  Panel(p, outline, kPanelTop, kPanelBottom, kPanelRim);
  const QRectF r = outline.boundingRect();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gloss(QPointF(0, r.top() + 1), QPointF(0, r.top() + 6));
  gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawRoundedRect(QRectF(r.left() + 3, r.top() + 1, r.width() - 6, 5), 4, 4);
  p.restore();
}

QImage GameBackdrop() {
  QImage img = WhiteImage(1000, 700);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // The high-score window shows this picture's top left 670 x 426 pixels behind its table:
  // nothing is drawn there. The play field lies on the window like a sheet of paper, marked
  // by a soft shadow along its right and bottom edges only.
  for (int i = 1; i <= 5; ++i) {
    p.setPen(QPen(QColor(40, 70, 110, 60 - i * 10), 1.0));
    p.drawLine(QPointF(kPlayField.right() + i - 0.5, kPlayField.top() + 6 + i),
               QPointF(kPlayField.right() + i - 0.5, kPlayField.bottom() + i - 0.5));
    p.drawLine(QPointF(kPlayField.left() + 6 + i, kPlayField.bottom() + i - 0.5),
               QPointF(kPlayField.right() + i - 1.5, kPlayField.bottom() + i - 0.5));
  }

  // Every surface ends inside the picture with an edge of its own: the game window is wider
  // and taller than the picture, and its white runs on around them.
  //
  // Right column: a white card for the list name with the score on a blue bar, and a white
  // card for the typed and missed lists. Labels in black that flash red sit on white,
  // where red shows best. The score is centred in its label's height, so the bar is centred
  // on the label too.
  Card(p, QRectF(kColumnLeft, 13.5, kColumnRight - kColumnLeft, 131), Qt::white, QColor(0x8D, 0xBB, 0xEC), 10);
  p.setPen(Qt::NoPen);
  p.setBrush(kScoreCard);
  p.drawRoundedRect(QRectF(kColumnLeft + 3, 95.5, kColumnRight - kColumnLeft - 6, 44), 6, 6);
  Card(p, QRectF(kColumnLeft, 150.5, kColumnRight - kColumnLeft, 406), Qt::white, QColor(0xBC, 0xD6, 0xF2), 12);

  // The play style on a dark card at the foot of the column. The "Continue" ball comes up
  // under the card's bottom right corner, so the bottom edge steps up there in a soft curve,
  // right of the style's widest second line, and runs on clear of the ball's top.
  {
    const double l = kColumnLeft, r = kColumnRight, t = 562.5, b = 640.5, radius = 10;
    const double raised = kContinueBall.c.y() - kContinueBall.r - 6;
    const double stepFrom = 930, stepTo = 950, stepMiddle = (stepFrom + stepTo) / 2;
    QPainterPath card;
    card.moveTo(l + radius, t);
    card.lineTo(r - radius, t);
    card.arcTo(QRectF(r - 2 * radius, t, 2 * radius, 2 * radius), 90, -90);
    card.lineTo(r, raised - radius);
    card.arcTo(QRectF(r - 2 * radius, raised - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    card.lineTo(stepTo, raised);
    card.cubicTo(QPointF(stepMiddle, raised), QPointF(stepMiddle, b), QPointF(stepFrom, b));
    card.lineTo(l + radius, b);
    card.arcTo(QRectF(l, b - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    card.lineTo(l, t + radius);
    card.arcTo(QRectF(l, t, 2 * radius, 2 * radius), 180, -90);
    card.closeSubpath();
    DarkCard(p, card);
  }

  // The alert line on a dark strip of its own, centred on its label (562, 359 wide), whose
  // text is centred. Its top is level with the end button's, and the two balls sit on the
  // white beside it.
  {
    constexpr double alertCentre = 562 + 359 / 2.0, halfWidth = 145;
    QPainterPath strip;
    strip.addRoundedRect(QRectF(alertCentre - halfWidth, 646.5, 2 * halfWidth, 40), 10, 10);
    DarkCard(p, strip);
  }

  // Bottom left, before the typed-key ticker: four key caps.
  const QColor keyColours[] = {Palette()[0], Palette()[1], Palette()[3], Palette()[4]};
  const char* letters[] = {"T", "Y", "P", "E"};
  for (int i = 0; i < 4; ++i) {
    DrawKey(p, QRectF(20 + i * 36, 656 + (i % 2) * 4, 32, 32), keyColours[i], letters[i], 16);
  }
  return img;
}

QImage LogoLarge() {
  // The start screen's title strip. Its right end stays clear for the version label.
  QImage img = WhiteImage(591, 100);
  QPainter p(&img);
  DrawCandyText(p, QStringLiteral("Tandrel Typing"), QRectF(58, 14, 470, 74), true, Palette(), 2.4);
  // Small balls on either side, as if letters had been knocked loose.
  DrawBall(p, QPointF(26, 36), 13, Palette()[4]);
  DrawBall(p, QPointF(44, 70), 9, Palette()[2]);
  DrawBall(p, QPointF(548, 30), 10, Palette()[3]);
  DrawBall(p, QPointF(566, 64), 14, Palette()[6]);
  return img;
}

QImage LightBlueBall() {
  // The title strip is drawn over this ball's top rows; the ball keeps below them.
  QImage img = WhiteImage(127, 126);
  QPainter p(&img);
  DrawBall(p, QPointF(63, 69), 54, kLightBlue);
  return img;
}

// A glossy blue tube running down a window edge. `mirror` lights it from the other side, for
// the opposite edge.
QImage BlueBorder(bool mirror) {
  const int w = 40, h = 552;
  QImage img = WhiteImage(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(QPointF(mirror ? w : 0, 0), QPointF(mirror ? 0 : w, 0));
  g.setColorAt(0.00, QColor(0x0D, 0x3C, 0x8C));
  g.setColorAt(0.22, QColor(0x2F, 0x86, 0xE0));
  g.setColorAt(0.36, QColor(0xB5, 0xDC, 0xFF));
  g.setColorAt(0.50, QColor(0x5C, 0xAE, 0xF5));
  g.setColorAt(0.85, QColor(0x1E, 0x6F, 0xCC));
  g.setColorAt(1.00, QColor(0x0F, 0x4A, 0x9E));
  p.fillRect(img.rect(), g);
  // A column of bubbles rising along the tube.
  for (int y = 30, i = 0; y < h; y += 44, ++i) {
    const double r = 4.0 + (i % 3) * 1.5;
    const QPointF c(w / 2.0 + ((i % 2) ? 3.0 : -3.0), y);
    QRadialGradient b(c + QPointF(-r * 0.3, -r * 0.3), r * 1.2);
    b.setColorAt(0.0, QColor(255, 255, 255, 230));
    b.setColorAt(0.6, QColor(255, 255, 255, 90));
    b.setColorAt(1.0, QColor(255, 255, 255, 30));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.setBrush(b);
    p.drawEllipse(c, r, r);
  }
  return img;
}

QImage RedBorder() {
  // A thin glossy red rule across the high-score window's top and bottom.
  QImage img = WhiteImage(678, 11);
  QPainter p(&img);
  QLinearGradient g(QPointF(0, 0), QPointF(0, 11));
  g.setColorAt(0.00, QColor(0x9A, 0x10, 0x10));
  g.setColorAt(0.30, QColor(0xFF, 0x9A, 0x90));
  g.setColorAt(0.50, QColor(0xF0, 0x45, 0x40));
  g.setColorAt(1.00, QColor(0x8E, 0x0A, 0x0A));
  p.fillRect(img.rect(), g);
  return img;
}

QImage EnterName() {
  // Backdrop of the name-entry window: white behind the red category and green score, a soft
  // card behind the name field and button, and a few balls in the free right margin.
  QImage img = WhiteImage(734, 267);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Panel(p, QRectF(52.5, 124.5, 656, 106), QColor(0xF4, 0xF9, 0xFF), QColor(0xE2, 0xEF, 0xFC),
        QColor(0xB5, 0xD2, 0xF0), 14);
  DrawBall(p, QPointF(713, 24), 10, Palette()[0]);
  DrawBall(p, QPointF(716, 56), 8, Palette()[3]);
  DrawBall(p, QPointF(711, 86), 11, Palette()[4]);
  // A gentle wave along the bottom, shown when the window takes its taller size.
  QPainterPath wave;
  wave.moveTo(0, 267);
  wave.lineTo(0, 250);
  for (int x = 0; x <= 734; x += 4) wave.lineTo(x, 248 + 4.0 * std::sin(x / 60.0));
  wave.lineTo(734, 267);
  wave.closeSubpath();
  QLinearGradient g(QPointF(0, 242), QPointF(0, 267));
  g.setColorAt(0.0, QColor(0xBB, 0xDE, 0xFB));
  g.setColorAt(1.0, QColor(0x64, 0xB5, 0xF6));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(wave);
  return img;
}

QImage TandrelEmblem() {
  // The about window's emblem: a big ball with the initial, two letters tumbling past.
  QImage img = WhiteImage(122, 127);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Motion streaks above the tumbling letters.
  p.setPen(QPen(QColor(0x90, 0xB8, 0xE0), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 4), QPointF(20, 16));
  p.drawLine(QPointF(26, 2), QPointF(26, 12));
  p.drawLine(QPointF(98, 10), QPointF(98, 22));
  p.drawLine(QPointF(104, 7), QPointF(104, 17));
  DrawKey(p, QRectF(10, 18, 26, 26), Palette()[1], QStringLiteral("a"), 15);
  DrawKey(p, QRectF(88, 24, 24, 24), Palette()[3], QStringLiteral("z"), 14);

  const QPointF c(61, 78);
  DrawBall(p, c, 44, kBlue);
  QPainterPath t;
  const QFont f = Font(56, true);
  t.addText(QPointF(0, 0), f, QStringLiteral("T"));
  const QRectF b = t.boundingRect();
  t.translate(c.x() - b.center().x(), c.y() - b.center().y() + 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawPath(t.translated(1.5, 2.0));
  p.setPen(QPen(QColor(0x0B, 0x3D, 0x7A), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(t);
  return img;
}

QImage TandrelTitle() {
  QImage img = WhiteImage(385, 58);
  QPainter p(&img);
  DrawCandyText(p, QStringLiteral("Tandrel Typing"), QRectF(6, 4, 373, 50), true, Palette(), 1.8);
  return img;
}

QImage LogoSmall() {
  // Letters and numbers on a row of balls in a gentle wave.
  QImage img = WhiteImage(295, 54);
  QPainter p(&img);
  const char* letters[] = {"a", "b", "c", "1", "2", "3"};
  for (int i = 0; i < 6; ++i) {
    const QPointF c(25 + i * 49, 27 + ((i % 2) ? 3 : -3));
    const QColor colour = Palette()[static_cast<std::size_t>(i)];
    DrawBall(p, c, 21, colour);
    p.setFont(Font(22, true));
    p.setPen(QColor(0, 0, 0, 80));
    p.drawText(QRectF(c.x() - 21 + 1, c.y() - 21 + 2, 42, 42), Qt::AlignCenter, letters[i]);
    p.setPen(Qt::white);
    p.drawText(QRectF(c.x() - 21, c.y() - 21 + 1, 42, 42), Qt::AlignCenter, letters[i]);
  }
  return img;
}

}  // namespace

bool WritePictures(const std::string& folder) {
  struct Entry {
    const char* name;
    std::function<QImage()> draw;
  };
  const Entry pictures[] = {
      {"TandrelTitle", TandrelTitle},
      {"Tandrel", TandrelEmblem},
      {"logo_small", LogoSmall},
      {"p1000x700", GameBackdrop},
      // The game window's canvases: "Continue" 87 x 84, the end button 85 x 84 (the start
      // screen shows them on slightly larger canvases).
      {"pGreenBall", [] { return ButtonBall(87, 84, kGreen); }},
      {"pRedBall", [] { return ButtonBall(85, 84, kRed); }},
      {"pEnterName", EnterName},
      {"pBlueBorder", [] { return BlueBorder(false); }},
      {"pRedBorder", RedBorder},
      {"logo_large", LogoLarge},
      {"pPinkBall", [] { return Ball(248, 249, kPink); }},
      {"pLightBlueBall", LightBlueBall},
      {"pBlueBorder2", [] { return BlueBorder(true); }},
  };
  bool ok = true;
  for (const Entry& e : pictures) ok = SavePicture(e.draw(), folder + "/" + e.name + ".bmp") && ok;
  return ok;
}

}  // namespace gen
