#include "Paint.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>

namespace gen {

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QImage ClearImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

namespace {

void PutLE(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Qt writes BMP files without their alpha channel, so pictures with see-through parts are
// written here: 32 bits per pixel with a version-4 header that names the alpha mask, which
// Qt's reader honours.
QByteArray BmpWithAlpha(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const quint32 w = image.width(), h = image.height();
  const quint32 headers = 14 + 108, pixels = w * h * 4;
  QByteArray out;
  out.append("BM");
  PutLE(out, headers + pixels, 4);
  PutLE(out, 0, 4);
  PutLE(out, headers, 4);
  PutLE(out, 108, 4);  // BITMAPV4HEADER
  PutLE(out, w, 4);
  PutLE(out, h, 4);  // positive: rows bottom-up
  PutLE(out, 1, 2);
  PutLE(out, 32, 2);
  PutLE(out, 3, 4);  // BI_BITFIELDS
  PutLE(out, pixels, 4);
  PutLE(out, 2835, 4);  // 72 dpi
  PutLE(out, 2835, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) PutLE(out, mask, 4);
  PutLE(out, 0x73524742, 4);  // sRGB
  for (int i = 0; i < 12; ++i) PutLE(out, 0, 4);  // end points and gamma, unused with sRGB
  for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (quint32 x = 0; x < w; ++x) PutLE(out, row[x], 4);
  }
  return out;
}

}  // namespace

bool SavePicture(const QImage& image, const std::string& path) {
  bool ok = false;
  if (image.hasAlphaChannel()) {
    QFile file(QString::fromStdString(path));
    const QByteArray bytes = BmpWithAlpha(image);
    ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  } else {
    ok = image.save(QString::fromStdString(path), "BMP");
  }
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

QFont Font(double pixelSize, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

const std::vector<QColor>& Palette() {
  static const std::vector<QColor> kColours = {
      QColor(0xE5, 0x39, 0x35),  // red
      QColor(0xFB, 0x8C, 0x00),  // orange
      QColor(0xF9, 0xC8, 0x00),  // sunflower
      QColor(0x43, 0xA0, 0x47),  // green
      QColor(0x1E, 0x88, 0xE5),  // blue
      QColor(0x8E, 0x24, 0xAA),  // purple
      QColor(0xD8, 0x1B, 0x60),  // raspberry
  };
  return kColours;
}

void DrawBall(QPainter& p, QPointF c, double r, QColor base, bool shadow) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  if (shadow) {
    // A soft grey pool slightly below and right of the ball.
    const QPointF sc = c + QPointF(r * 0.04, r * 0.07);
    QRadialGradient g(sc, r * 1.04);
    g.setColorAt(0.88, QColor(0, 0, 0, 70));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(g);
    p.drawEllipse(sc, r * 1.04, r * 1.04);
  }

  // Body: lit from the upper left.
  QRadialGradient body(c + QPointF(-r * 0.30, -r * 0.40), r * 1.45);
  body.setColorAt(0.0, base.lighter(150));
  body.setColorAt(0.45, base);
  body.setColorAt(1.0, base.darker(185));
  p.setBrush(body);
  p.drawEllipse(c, r, r);

  QPainterPath clip;
  clip.addEllipse(c, r, r);
  p.setClipPath(clip);

  // Light bouncing up into the lower half.
  QRadialGradient rim(c + QPointF(0, r * 0.85), r * 0.75);
  QColor glow = base.lighter(175);
  glow.setAlpha(110);
  rim.setColorAt(0.0, glow);
  glow.setAlpha(0);
  rim.setColorAt(1.0, glow);
  p.setBrush(rim);
  p.drawEllipse(c, r, r);

  // The window reflection across the top.
  const QRectF hl(c.x() - r * 0.66, c.y() - r * 0.93, r * 1.32, r * 0.82);
  QLinearGradient shine(hl.topLeft(), hl.bottomLeft());
  shine.setColorAt(0.0, QColor(255, 255, 255, 215));
  shine.setColorAt(1.0, QColor(255, 255, 255, 8));
  p.setBrush(shine);
  p.drawEllipse(hl);
  p.setClipping(false);

  // A crisp edge.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(base.darker(230), std::max(1.0, r * 0.025)));
  p.drawEllipse(c, r - 0.5, r - 0.5);
  p.restore();
}

void DrawButtonBall(QPainter& p, QPointF c, double r, QColor base) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  const QPointF sc = c + QPointF(r * 0.04, r * 0.07);
  QRadialGradient shadow(sc, r * 1.04);
  shadow.setColorAt(0.88, QColor(0, 0, 0, 70));
  shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.setBrush(shadow);
  p.drawEllipse(sc, r * 1.04, r * 1.04);

  // Lighter only in the top cap; from there down the body is the base colour or darker.
  QLinearGradient body(QPointF(0, c.y() - r), QPointF(0, c.y() + r));
  body.setColorAt(0.0, base.lighter(135));
  body.setColorAt(0.2, base);
  body.setColorAt(1.0, base.darker(170));
  p.setBrush(body);
  p.drawEllipse(c, r, r);

  // Shade towards the edge, for roundness.
  QRadialGradient edge(c, r);
  edge.setColorAt(0.65, QColor(0, 0, 0, 0));
  edge.setColorAt(1.0, QColor(0, 0, 0, 80));
  p.setBrush(edge);
  p.drawEllipse(c, r, r);

  // The window reflection, kept within the cap.
  const QRectF hl(c.x() - r * 0.5, c.y() - r * 0.92, r * 1.0, r * 0.3);
  QLinearGradient shine(hl.topLeft(), hl.bottomLeft());
  shine.setColorAt(0.0, QColor(255, 255, 255, 200));
  shine.setColorAt(1.0, QColor(255, 255, 255, 10));
  p.setBrush(shine);
  p.drawEllipse(hl);

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(base.darker(230), std::max(1.0, r * 0.025)));
  p.drawEllipse(c, r - 0.5, r - 0.5);
  p.restore();
}

void DrawKey(QPainter& p, const QRectF& r, QColor base, const QString& letter, double letterSize) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = r.width() * 0.18;
  // The key's skirt, darker and a little lower.
  p.setPen(Qt::NoPen);
  p.setBrush(base.darker(150));
  p.drawRoundedRect(r, radius, radius);
  // The cap.
  const QRectF top = r.adjusted(r.width() * 0.08, r.height() * 0.05, -r.width() * 0.08, -r.height() * 0.17);
  QLinearGradient g(top.topLeft(), top.bottomLeft());
  g.setColorAt(0.0, base.lighter(145));
  g.setColorAt(1.0, base);
  p.setBrush(g);
  p.drawRoundedRect(top, radius * 0.8, radius * 0.8);
  // Letter with a faint shadow.
  p.setFont(Font(letterSize, true));
  p.setPen(QColor(0, 0, 0, 70));
  p.drawText(top.translated(0.8, 1.2), Qt::AlignCenter, letter);
  p.setPen(Qt::white);
  p.drawText(top, Qt::AlignCenter, letter);
  p.restore();
}

void DrawCandyText(QPainter& p, const QString& text, const QRectF& box, bool bold,
                   const std::vector<QColor>& palette, double outline) {
  // Fit the text to the box: width and height both bound the size.
  double size = box.height();
  QFontMetricsF fm(Font(size, bold));
  for (int guard = 0; guard < 200 && (fm.horizontalAdvance(text) + outline * 2 > box.width() ||
                                      fm.ascent() + fm.descent() * 0.3 > box.height());
       ++guard) {
    size -= 0.5;
    fm = QFontMetricsF(Font(size, bold));
  }
  const QFont font = Font(size, bold);
  const double width = fm.horizontalAdvance(text);
  const double x0 = box.center().x() - width / 2.0;
  // Centre the capitals (the text's visual mass) vertically; descenders may hang lower.
  const double baseline = box.center().y() + fm.capHeight() / 2.0;

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  int colour = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i).isSpace()) continue;
    const double x = x0 + fm.horizontalAdvance(text.left(i));
    QPainterPath letter;
    letter.addText(QPointF(x, baseline), font, QString(text.at(i)));
    const QColor base = palette[static_cast<std::size_t>(colour++) % palette.size()];

    // Drop shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawPath(letter.translated(outline * 0.9, outline * 1.2));

    // Outline, then the body over it.
    p.setPen(QPen(base.darker(210), outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letter);

    const QRectF bounds = letter.boundingRect();
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0.0, base.lighter(140));
    fill.setColorAt(0.55, base);
    fill.setColorAt(1.0, base.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(letter);

    // Gloss on the upper part of each letter.
    p.save();
    p.setClipPath(letter);
    QLinearGradient gloss(bounds.topLeft(), QPointF(bounds.left(), bounds.top() + bounds.height() * 0.5));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(QRectF(bounds.left(), bounds.top(), bounds.width(), bounds.height() * 0.5));
    p.restore();
  }
  p.restore();
}

}  // namespace gen
