#pragma once
// The drawing surface of canvases and windows: an image that keeps what was drawn between
// paints. Private to the framework.
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <string>
#include <unordered_map>

#include "framework/drawing/Graphics.h"

namespace fw {

// A drawing surface kept in an image between paints: a canvas's or a window's. Transparent
// until drawn on; the widget paints it over its background.
class ImageSurface final : public Graphics {
 public:
  // `record`: the texts drawn are told to the platform (a canvas's: a test may watch them).
  ImageSurface(QWidget* widget, bool record);

  void SetTextFont(const std::string& font) override {
    if (font != font_) fontChanged();
    font_ = font;
  }
  std::string TextFont() const override { return font_; }
  void SetTextSize(int pixels) override {
    if (pixels != size_) fontChanged();
    size_ = pixels;
  }
  int TextSize() const override { return size_; }
  void SetBold(bool bold) override {
    if (bold != bold_) fontChanged();
    bold_ = bold;
  }
  void SetForeColor(Color c) override { color_ = c; }
  Color ForeColor() const override { return color_; }
  void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                  bool condense = false) override;
  double StringWidth(const std::string& text) const override;
  int TextAscent() const override;
  void FillRect(int x, int y, int w, int h) override;
  void DrawPicture(const Picture* pic, int x, int y) override;
  int Width() const override;
  int Height() const override;
  Color Pixel(int x, int y) const override;

  // What the widget paints (may be null before the first drawing).
  const QImage& image() const { return image_; }
  const QFont& qfont() const;

 private:
  struct Cached {
    QFont font;
    int ascent, height;
  };
  const Cached& cached() const;
  mutable std::optional<Cached> cached_;  // the font of the current settings
  void fontChanged() {
    cached_.reset();
    runs_.clear();
  }

  // A one-line text in the current font, laid out and shaped once and then drawn as it is as
  // long as it is drawn at all: a falling word is drawn twice a tick (erased in white, drawn
  // in black lower down) for its whole way down the field, and its text never changes.
  struct Run {
    QList<QGlyphRun> glyphs;
    qreal ascent = 0;
    int reach = 0;  // from the left end, what the glyphs may touch
  };
  // The run of `text`, or nullptr when it is not one plain line.
  const Run* oneLineRun(const std::string& text, const QPaintDevice* device);
  static constexpr std::size_t kKeptRuns = 256;
  std::unordered_map<std::string, Run> runs_;

  QImage& canvas();  // the image, grown to the widget's size
  void changed(const QRect& r);

  QPointer<QWidget> widget_;
  bool record_;
  QImage image_;
  std::string font_;
  int size_ = 12;
  bool bold_ = false;
  Color color_{};
};

// Paints a widget's layers inside `region`: its backdrop picture, then what was drawn on it.
// Rectangle by rectangle: the bounding rectangle of a few words far apart would be most of
// the play field, and Qt hands a tall picture to its worker threads.
inline void PaintLayers(QPainter& p, const QRegion& region, const QImage& backdrop,
                        const ImageSurface* surface) {
  const bool drawn = surface && !surface->image().isNull();
  for (const QRect& rect : region) {
    if (!backdrop.isNull()) p.drawImage(rect.topLeft(), backdrop, rect);
    if (drawn) p.drawImage(rect.topLeft(), surface->image(), rect);
  }
}

}  // namespace fw
