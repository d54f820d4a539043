#pragma once
// The widget of a static text. Private to the framework.
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace fw {

// A caption's widget: a plain text drawn as a frameless QLabel draws it, without what a label
// costs on every change (a fresh size hint, a layout request to the parent, accessibility and
// shortcut upkeep). The game's ticker captions change on every key and every tick, so a change
// repaints only when something shown really changed, and a new text or colour only where the
// text leaves ink. A one-line plain text is drawn from glyphs it keeps, at the place and in the
// colour QStyle would draw it; anything else (wrapped, several lines, tabs, right-to-left text,
// edge spaces, decorated fonts, disabled) is drawn by QStyle as for a label.
class CaptionWidget final : public QWidget {
 public:
  explicit CaptionWidget(QWidget* parent);

  const QString& text() const { return text_; }
  void setText(const QString& t);
  Qt::Alignment alignment() const { return align_; }
  void setAlignment(Qt::Alignment a);
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool w);

 protected:
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent*) override;

 private:
  // Merged with the window's other repaints nearby: a row of captions is repainted as one.
  void repaintSelf(const QRect& r);
  void repaintSelf() { repaintSelf(rect()); }

  bool DrawsItself() const;

  // A one-line text's glyphs, placed as its layout placed them.
  struct Line {
    QList<QGlyphRun> runs;
    qreal advance = 0, height = 0;
    QRectF ink;  // the glyphs' bounds, from the line's origin
  };
  // Each caption keeps the lines of the few texts it shows (the ticker's keys come round
  // again and again), so a text is shaped once per caption and font.
  const Line& KeptLine();
  static constexpr qsizetype kKeptLines = 64;
  QHash<QString, Line> lines_;  // for the current font

  // Where the text leaves ink: its glyphs' bounds, with a little room for the antialiased edge.
  // Text drawn by QStyle may be anywhere in the box.
  QRect inkRect();
  // Where a kept line is drawn, by the alignment.
  QPointF LineOrigin(const Line& line) const;

  QString text_;
  Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
  bool wrap_ = false;
};

}  // namespace fw
