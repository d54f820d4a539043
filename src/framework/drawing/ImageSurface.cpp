// The image-backed drawing surfaces of canvases and windows.
#include "framework/drawing/ImageSurface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/drawing/PicturePrivate.h"
#include "framework/drawing/TextLayout.h"
#include "framework/platform/Platform.h"
#include "framework/qt/Convert.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

ImageSurface::ImageSurface(QWidget* widget, bool record) : widget_(widget), record_(record) {
  // The font starts as the application font's family name.
  font_ = QApplication::font().family().toStdString();
}

// Built only on demand and dropped by fontChanged; antialiasing is turned off for every font this
// surface draws with.
const ImageSurface::Cached& ImageSurface::cached() const {
  if (!cached_) {
    // Without antialiasing, drawing the same text in the background colour erases it exactly.
    QFont f = MakeFont(font_, size_, bold_, false, /*antialias=*/false);
    const QFontMetrics fm(f);
    cached_ = Cached{f, fm.ascent(), fm.height()};
  }
  return *cached_;
}

const QFont& ImageSurface::qfont() const { return cached().font; }

// A text already in the map is returned without checking; only one-line texts are ever stored. The
// pointer stays valid until the map is cleared, by the size cap or a font change.
const ImageSurface::Run* ImageSurface::oneLineRun(const std::string& text, const QPaintDevice* device) {
  if (auto it = runs_.find(text); it != runs_.end()) return &it->second;
  const QString q = detail::ToQ(text);
  if (!IsOneLine(q)) return nullptr;
  // Once 256 runs are kept the whole map is emptied, not just the oldest entry.
  if (runs_.size() >= kKeptRuns) runs_.clear();  // a surface of ever new texts
  const Cached& font = cached();
  QTextLayout layout(q, font.font, device);
  LayOutOneLine(layout);
  const QTextLine line = layout.lineAt(0);
  Run run{line.glyphRuns(), line.ascent(),
          static_cast<int>(std::ceil(line.horizontalAdvance())) + 2 * font.height};
  return &runs_.emplace(text, std::move(run)).first->second;
}

QImage& ImageSurface::canvas() {
  // The image only grows: a 300x200 image under a 250x400 widget becomes 300x400. Without a widget
  // the minimum is 1x1.
  const QSize want = widget_ ? widget_->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
  if (image_.isNull() || image_.width() < want.width() || image_.height() < want.height()) {
    QImage grown(want.expandedTo(image_.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!image_.isNull()) {
      QPainter p(&grown);
      // Source mode copies the old pixels' alpha exactly rather than blending them onto the
      // transparent fill.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
  }
  return image_;
}

void ImageSurface::changed(const QRect& r) {
  // The dirty rectangle is widened by one pixel each side before the repaint request.
  if (widget_) detail::RequestRepaint(widget_, r.adjusted(-1, -1, 1, 1));
}

void ImageSurface::DrawString(const std::string& text, int x, int y, int wrapWidth, bool /*condense*/) {
  // Recording comes before the empty check, so an empty string is still reported to the platform.
  if (record_) platform::Current().CanvasTextDrawn(text, x, y, color_, font_, size_);
  if (text.empty()) return;
  const Cached& font = cached();
  QImage& img = canvas();
  QPainter p(&img);
  p.setPen(ToQColor(color_));
  // What the drawing may touch; generous, as bearings and overhangs reach past the advance,
  // by far less than a line's height.
  QRect touched(x - font.height, y - font.ascent - 1, 0, font.height + 2);
  // Wrapped texts and texts that are not one plain line skip the glyph cache and are drawn by
  // QPainter::drawText.
  if (const Run* run = wrapWidth > 0 ? nullptr : oneLineRun(text, &img)) {
    const QPointF top(x, y - run->ascent);  // baseline at y
    for (const QGlyphRun& glyphs : run->glyphs) p.drawGlyphRun(top, glyphs);
    touched.setWidth(run->reach);
  } else {
    const QString q = detail::ToQ(text);
    p.setFont(font.font);
    if (wrapWidth > 0) {
      // The box runs from the top of the line to the bottom of the image, at least 1 pixel tall
      // when y lies below it; drawText writes the rectangle it really used into `touched`.
      const QRect box(x, y - font.ascent, wrapWidth, std::max(1, img.height() - (y - font.ascent)));
      p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, q, &touched);
    } else {
      p.drawText(QPoint(x, y), q);
      // A multi-line text without wrapping has no measured width, so one line height per character
      // plus two is assumed.
      touched.setWidth(font.height * (static_cast<int>(q.size()) + 2));
    }
  }
  p.end();
  changed(touched);
}

double ImageSurface::StringWidth(const std::string& text) const {
  // The platform may supply a width for this font and text; otherwise the cached font's metrics
  // measure it.
  if (const auto width = platform::Current().TextWidth(font_, size_, text)) return *width;
  return QFontMetricsF(qfont()).horizontalAdvance(detail::ToQ(text));
}

int ImageSurface::TextAscent() const { return cached().ascent; }

void ImageSurface::FillRect(int x, int y, int w, int h) {
  QImage& img = canvas();
  QPainter p(&img);
  p.fillRect(QRect(x, y, w, h), ToQColor(color_));
  p.end();
  changed(QRect(x, y, w, h));
}

void ImageSurface::DrawPicture(const Picture* pic, int x, int y) {
  if (!pic) return;
  QImage& img = canvas();
  QPainter p(&img);
  p.drawImage(x, y, ImplOf(*pic).image);
  p.end();
  changed(QRect(QPoint(x, y), ImplOf(*pic).image.size()));
}

// The widget's size, not the image's, which can be larger because the image never shrinks.
int ImageSurface::Width() const { return widget_ ? widget_->width() : image_.width(); }
int ImageSurface::Height() const { return widget_ ? widget_->height() : image_.height(); }

Color ImageSurface::Pixel(int x, int y) const {
  // Outside the image, or before anything is drawn, a pixel reads as white.
  if (image_.isNull() || !image_.rect().contains(x, y)) return RGB(255, 255, 255);
  const QRgb px = image_.pixel(x, y);  // unpremultiplied
  const int a = qAlpha(px);
  // Blends the pixel over white with rounding: alpha 128 and red 0 give (0 + 255*127 + 127) / 255
  // = 127; alpha 0 gives 255.
  auto over_white = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
  return RGB(over_white(qRed(px)), over_white(qGreen(px)), over_white(qBlue(px)));
}

}  // namespace fw
