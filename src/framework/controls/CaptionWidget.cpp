// The caption widget: a static text's widget, drawn from the glyphs it keeps.
#include "framework/controls/CaptionWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include "framework/drawing/TextLayout.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

namespace {

// Read by screen readers as a label: its text is its name.
class Accessible final : public QAccessibleWidget {
 public:
  // Registers the caption with the static-text role, so assistive tools present it as a label and
  // not as an interactive widget.
  explicit Accessible(CaptionWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    // The cast holds because the factory below builds this interface only for a CaptionWidget.
    // Every other text kind is answered by the base class.
    if (t == QAccessible::Name) return static_cast<const CaptionWidget*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Qt asks each installed factory for an object's interface. Returning nullptr for anything that is
// not a CaptionWidget leaves other widgets to Qt's own factories.
QAccessibleInterface* AccessibleCaption(const QString&, QObject* object) {
  auto* caption = dynamic_cast<CaptionWidget*>(object);
  return caption ? new Accessible(caption) : nullptr;
}

}  // namespace

CaptionWidget::CaptionWidget(QWidget* parent) : QWidget(parent) {
  // A function-local static runs its initializer once, on the first caption constructed, so the
  // factory is installed a single time however many captions exist.
  static const bool readable = [] {
    QAccessible::installFactory(&AccessibleCaption);
    return true;
  }();
  (void)readable;
}

void CaptionWidget::setText(const QString& t) {
  // An unchanged text returns here, so the ticker's repeated sets cost no repaint and no
  // accessibility event.
  if (t == text_) return;
  // Only where the old text was drawn and the new one will be: the ticker's captions change
  // a single key in a box made for the largest.
  const QRect before = inkRect();
  text_ = t;
  // `before` was taken before `text_` changed, because inkRect reads `text_`. The union covers
  // both the old glyphs, which must be erased, and the new ones. For example, old ink (4,5,25,15)
  // and new ink (4,5,33,15) repaint (4,5,33,15).
  repaintSelf(before | inkRect());
  // When no assistive technology is listening, no event is built.
  if (QAccessible::isActive()) {  // screen readers hear the new text as a label's
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void CaptionWidget::setAlignment(Qt::Alignment a) {
  if (a == align_) return;
  align_ = a;
  repaintSelf();
}

void CaptionWidget::setWordWrap(bool w) {
  if (w == wrap_) return;
  wrap_ = w;
  repaintSelf();
}

void CaptionWidget::changeEvent(QEvent* e) {
  const QEvent::Type t = e->type();
  // Kept lines were shaped with the old font, so they are all dropped and reshaped on the next
  // paint.
  if (t == QEvent::FontChange) lines_.clear();
  if (t == QEvent::PaletteChange) repaintSelf(inkRect());  // a flash of colour
  // A font, enabled or style change can switch between self-drawing and QStyle drawing, or move
  // the text, so the whole box is repainted.
  if (t == QEvent::FontChange || t == QEvent::EnabledChange || t == QEvent::StyleChange) repaintSelf();
  QWidget::changeEvent(e);
}

void CaptionWidget::paintEvent(QPaintEvent*) {
  // This return also keeps DrawsItself's front() and back() calls away from an empty string.
  if (text_.isEmpty()) return;  // a label draws nothing either
  QPainter p(this);
  if (!DrawsItself()) {
    QStyleOption option;
    option.initFrom(this);
    // The direction comes from the text's own characters and is then forced, so QStyle does not
    // guess it again from the widget.
    const Qt::LayoutDirection dir = text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = int(QStyle::visualAlignment(dir, align_)) |
                (dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wrap_) flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, rect(), flags, option.palette, isEnabled(), text_, foregroundRole());
    return;
  }
  // The reference points into `lines_`, which nothing changes before the runs are drawn.
  const Line& line = KeptLine();
  const QPointF origin = LineOrigin(line);
  // The painter starts with the pen of the caption's colour.
  for (const QGlyphRun& run : line.runs) p.drawGlyphRun(origin, run);
}

void CaptionWidget::repaintSelf(const QRect& r) { detail::RequestRepaint(this, r); }

bool CaptionWidget::DrawsItself() const {
  // A disabled caption, or a wrapped one, goes to QStyle. QStyle draws the greyed colour and the
  // wrapping that the kept glyphs cannot.
  if (wrap_ || !isEnabled()) return false;
  const QFont f = font();
  if (f.underline() || f.overline() || f.strikeOut()) return false;
  // The caller must ensure `text_` is non-empty; both paintEvent and inkRect check it before
  // calling.
  return IsOneLine(text_) && !text_.isRightToLeft() && !text_.front().isSpace() && !text_.back().isSpace();
}

const CaptionWidget::Line& CaptionWidget::KeptLine() {
  if (auto it = lines_.constFind(text_); it != lines_.constEnd()) return *it;
  // When 64 texts are kept, the whole table is cleared rather than one entry evicted. The 65th
  // distinct text therefore leaves a table of one.
  if (lines_.size() >= kKeptLines) lines_.clear();
  QTextLayout layout(text_, font(), this);
  LayOutOneLine(layout);
  const QTextLine l = layout.lineAt(0);
  // The height is ascent plus descent. The ink starts empty and is grown below.
  Line line{l.glyphRuns(), l.horizontalAdvance(), l.ascent() + l.descent(), {}};
  // Each run's bounds are relative to the line's origin, so the union is translated by LineOrigin
  // wherever it is used.
  for (const QGlyphRun& run : line.runs) line.ink |= run.boundingRect();
  // insert returns an iterator to the stored copy. The reference stays valid until `lines_` next
  // changes.
  return *lines_.insert(text_, line);
}

QRect CaptionWidget::inkRect() {
  if (text_.isEmpty()) return {};
  if (!DrawsItself()) return rect();
  const Line& line = KeptLine();
  // For example, ink (1.5,3.2,20,10) at origin (5,4) becomes (6.5,7.2,20,10). toAlignedRect rounds
  // it outward to (6,7,21,11), two pixels of margin give (4,5,25,15), and the result is clipped to
  // the box.
  return line.ink.translated(LineOrigin(line)).toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

QPointF CaptionWidget::LineOrigin(const Line& line) const {
  // The self-drawn text is always left-to-right, so leading and trailing alignments resolve as
  // they would for such text.
  const Qt::Alignment h = QStyle::visualAlignment(Qt::LeftToRight, align_) & Qt::AlignHorizontal_Mask;
  const QRect r = rect();
  qreal x = 0;
  // With a width of 100 and an advance of 40, right alignment gives x = 60 and centring gives 30.
  // A text wider than the box gets a negative x and is clipped on the left.
  if (h & Qt::AlignRight) x = r.width() - line.advance;
  else if (h & Qt::AlignHCenter) x = (r.width() - line.advance) / 2;
  qreal y = 0;
  const Qt::Alignment v = align_ & Qt::AlignVertical_Mask;
  // The same rule applies vertically, with the line's height in place of its advance.
  if (v & Qt::AlignBottom) y = r.height() - line.height;
  else if (v & Qt::AlignVCenter) y = (r.height() - line.height) / 2;
  return QPointF(r.x() + x, r.y() + y);
}

}  // namespace fw
