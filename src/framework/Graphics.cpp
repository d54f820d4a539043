// Pictures and the image-backed drawing surfaces of canvases and windows.
#include "framework/Graphics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "framework/platform/Platform.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw {

namespace {

// Lays the layout's text out as one unwrapped, left-to-right line with its top left at (0, 0).
// The shaped glyphs are kept, so that asking for them does not shape the text again.
void LayOutOneLine(QTextLayout& layout) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
}

// One-line texts of captions, laid out once: the game's ticker hands the same few keys from
// caption to caption on every key and every tick, each in its own font. Bounded; the oldest
// layouts make way.
class OneLineLayouts;
// Declared ahead of the class so that the exit routine registered inside Get can reach the shared
// instance.
OneLineLayouts& SharedOneLineLayouts();

class OneLineLayouts {
 public:
  // The key joins text, font key and vertical DPI with NUL separators, so one text in two fonts or
  // at two resolutions gets two layouts. The returned reference points into the cache and stays
  // valid until its entry is evicted or Clear runs.
  const QTextLayout& Get(const QString& text, const QFont& font, const QPaintDevice* device) {
    const QString key = text + QChar(0) + font.key() + QChar(0) + QString::number(device->logicalDpiY());
    if (auto it = layouts_.constFind(key); it != layouts_.constEnd()) return **it;
    // Registered once per run of filling: Clear resets the flag, so a later use registers the
    // routine again.
    if (!emptiedAtExit_) {  // fonts must go while the application still exists
      qAddPostRoutine([] { SharedOneLineLayouts().Clear(); });
      emptiedAtExit_ = true;
    }
    // Eviction is by insertion order, not by use: a hit does not move its key, so the 129th
    // distinct key removes the first one even if it was just drawn.
    if (order_.size() >= kKept) layouts_.remove(order_.takeFirst());
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    LayOutOneLine(*layout);
    layouts_.insert(key, layout);
    order_.append(key);
    return *layout;
  }
  void Clear() {
    layouts_.clear();
    order_.clear();
    emptiedAtExit_ = false;
  }

 private:
  static constexpr qsizetype kKept = 128;
  bool emptiedAtExit_ = false;
  QHash<QString, std::shared_ptr<QTextLayout>> layouts_;
  QStringList order_;
};

OneLineLayouts& SharedOneLineLayouts() {
  static OneLineLayouts layouts;
  return layouts;
}

}  // namespace

// Any of these characters makes the caller fall back to plain QPainter drawing instead of a cached
// single-line layout.
bool IsOneLine(const QString& text) {
  for (QChar c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar(0x9c))
      return false;
  return true;
}

const QTextLayout& OneLineLayout(const QString& text, const QFont& font, const QPaintDevice* device) {
  return SharedOneLineLayouts().Get(text, font, device);
}

// An empty family or "System" keeps the application's default family; a pixel size of 0 or less
// becomes 1.
QFont MakeFont(const std::string& family, int pixelSize, bool bold, bool underline, bool antialias) {
  QFont f = QApplication::font();
  if (!family.empty() && family != "System") f.setFamily(detail::ToQ(family));
  f.setPixelSize(std::max(1, pixelSize));
  f.setBold(bold);
  f.setUnderline(underline);
  if (!antialias) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// --- Picture -----------------------------------------------------------------------------------

Picture::Picture(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Picture::Impl& ImplOf(const Picture& p) { return *p.d_; }
Picture::~Picture() = default;

// Returns nullptr for an empty path or when Qt cannot load the file as an image.
std::unique_ptr<Picture> Picture::Open(const std::string& path) {
  if (path.empty()) return nullptr;
  QImage image;
  if (!image.load(detail::ToQ(path)) || image.isNull()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->image = std::move(image);
  return std::unique_ptr<Picture>(new Picture(std::move(impl)));
}

int Picture::Width() const { return d_->image.width(); }
int Picture::Height() const { return d_->image.height(); }

// --- ImageSurface ------------------------------------------------------------------------------

ImageSurface::ImageSurface(QWidget* widget, bool record) : widget_(widget), record_(record) {
  font_ = QApplication::font().family().toStdString();
}

// Built lazily from font_, size_ and bold_, and kept until cached_ is emptied.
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

// Runs are keyed by text alone and built in the current cached font. The whole map is dropped once
// it reaches kKeptRuns. The reach adds two line heights to the advance to cover overhangs: an
// advance of 40.3 at height 12 gives 41 + 24 = 65.
const ImageSurface::Run* ImageSurface::oneLineRun(const std::string& text, const QPaintDevice* device) {
  if (auto it = runs_.find(text); it != runs_.end()) return &it->second;
  const QString q = detail::ToQ(text);
  if (!IsOneLine(q)) return nullptr;
  if (runs_.size() >= kKeptRuns) runs_.clear();  // a surface of ever new texts
  const Cached& font = cached();
  QTextLayout layout(q, font.font, device);
  LayOutOneLine(layout);
  const QTextLine line = layout.lineAt(0);
  Run run{line.glyphRuns(), line.ascent(),
          static_cast<int>(std::ceil(line.horizontalAdvance())) + 2 * font.height};
  return &runs_.emplace(text, std::move(run)).first->second;
}

// The image grows to cover the widget but never shrinks: a 100×50 image under an 80×60 widget
// becomes 100×60. Source composition copies old pixels, transparency included, exactly.
QImage& ImageSurface::canvas() {
  const QSize want = widget_ ? widget_->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
  if (image_.isNull() || image_.width() < want.width() || image_.height() < want.height()) {
    QImage grown(want.expandedTo(image_.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!image_.isNull()) {
      QPainter p(&grown);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
  }
  return image_;
}

// One pixel of margin on each side covers antialiased or rounded edges of the repaint.
void ImageSurface::changed(const QRect& r) {
  if (widget_) detail::RequestRepaint(widget_, r.adjusted(-1, -1, 1, 1));
}

// Recording happens before the empty check, so an empty string is still reported to the platform.
void ImageSurface::DrawString(const std::string& text, int x, int y, int wrapWidth, bool /*condense*/) {
  if (record_) platform::Current().CanvasTextDrawn(text, x, y, color_, font_, size_);
  if (text.empty()) return;
  const Cached& font = cached();
  QImage& img = canvas();
  QPainter p(&img);
  p.setPen(ToQColor(color_));
  // What the drawing may touch; generous, as bearings and overhangs reach past the advance,
  // by far less than a line's height.
  QRect touched(x - font.height, y - font.ascent - 1, 0, font.height + 2);
  // A wrap width forces the word-wrapping path. Multi-line text has no cached run and falls to
  // plain drawText, whose touched width is estimated as a line height per character plus two.
  if (const Run* run = wrapWidth > 0 ? nullptr : oneLineRun(text, &img)) {
    const QPointF top(x, y - run->ascent);  // baseline at y
    for (const QGlyphRun& glyphs : run->glyphs) p.drawGlyphRun(top, glyphs);
    touched.setWidth(run->reach);
  } else {
    const QString q = detail::ToQ(text);
    p.setFont(font.font);
    if (wrapWidth > 0) {
      // The box runs from the top of the text down to the image's bottom edge, at least one pixel
      // high. drawText reports the area actually used through touched.
      const QRect box(x, y - font.ascent, wrapWidth, std::max(1, img.height() - (y - font.ascent)));
      p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, q, &touched);
    } else {
      p.drawText(QPoint(x, y), q);
      touched.setWidth(font.height * (static_cast<int>(q.size()) + 2));
    }
  }
  p.end();
  changed(touched);
}

double ImageSurface::StringWidth(const std::string& text) const {
  // A width answered by the platform takes precedence. Otherwise Qt measures the text in the
  // cached non-antialiased font.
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

// The size reported is the widget's, while the backing image may be larger after the widget
// shrank.
int ImageSurface::Width() const { return widget_ ? widget_->width() : image_.width(); }
int ImageSurface::Height() const { return widget_ ? widget_->height() : image_.height(); }

Color ImageSurface::Pixel(int x, int y) const {
  // Reading outside the image, or before anything was drawn, gives white.
  if (image_.isNull() || !image_.rect().contains(x, y)) return RGB(255, 255, 255);
  const QRgb px = image_.pixel(x, y);  // unpremultiplied
  const int a = qAlpha(px);
  // Composites over white with rounding: a red channel of 0 at alpha 128 gives (0 + 255·127 + 127)
  // / 255 = 127.
  auto over_white = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
  return RGB(over_white(qRed(px)), over_white(qGreen(px)), over_white(qBlue(px)));
}

}  // namespace fw
