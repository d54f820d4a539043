// Controls on Qt widgets. Positions are kept in window coordinates; a control with a parent
// control is a child widget of it, placed relative to it.
#include "framework/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEnterEvent>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw {

namespace {

// A control laid on a canvas is no child widget of it but its next sibling in the window,
// created above it: a child widget would be cut off at the canvas's edge, and a button that
// reaches a little past its ball must show whole. Other parents (group boxes, frames) hold
// their controls as child widgets.
bool Embeds(const Control* parent) { return parent && !dynamic_cast<const Canvas*>(parent); }

QWidget* ParentWidget(Window* owner, Control* parent) {
  if (Embeds(parent) && ImplOf(*parent).widget) return ImplOf(*parent).widget.data();
  return ImplOf(*owner).content;
}

// Whether every parent control is shown and enabled; a control laid on a canvas follows
// its canvas by these.
bool ParentsShown(const Control::Impl& d) {
  for (const Control* p = d.parent; p; p = ImplOf(*p).parent)
    if (!ImplOf(*p).visible) return false;
  return true;
}
bool ParentsEnabled(const Control::Impl& d) {
  for (const Control* p = d.parent; p; p = ImplOf(*p).parent)
    if (!ImplOf(*p).enabled) return false;
  return true;
}

void ApplyShownAndEnabled(Control::Impl& d) {
  if (d.widget) {
    d.widget->setVisible(d.visible && ParentsShown(d));
    d.widget->setEnabled(d.enabled && ParentsEnabled(d));
  }
  for (Control* c : d.children) ApplyShownAndEnabled(ImplOf(*c));
}

template <class ImplT = Control::Impl>
std::unique_ptr<Control::Impl> WithWidget(QWidget* w) {
  auto impl = std::make_unique<ImplT>();
  impl->widget = w;
  return impl;
}

Qt::Alignment HorizontalAlignment(Alignment a) {
  switch (a) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Default:
    case Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

// A parent control moved: its controls move along. One laid on a canvas is a widget of the
// window and is placed again; a child widget keeps its place within its parent.
void ShiftChildren(Control::Impl& d, QPoint delta) {
  for (Control* c : d.children) {
    ImplOf(*c).rect.translate(delta);
    ImplOf(*c).place();
    ShiftChildren(ImplOf(*c), delta);
  }
}

template <class F>
void RunAction(const char* where, const std::function<F>& action) {
  if (!action) return;
  auto copy = action;  // the action may replace itself
  detail::Guarded(where, copy);
}

// --- edit fields -------------------------------------------------------------------------------

// The key as the game sees it: its text, or the classic control character of a cursor key.
std::string KeyText(const QKeyEvent* e) {
  if (!e->text().isEmpty()) return e->text().toStdString();
  switch (e->key()) {
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Delete: return "\x7f";
    case Qt::Key_Home: return "\x01";
    case Qt::Key_End: return "\x04";
    case Qt::Key_PageUp: return "\x0b";
    case Qt::Key_PageDown: return "\x0c";
    default: return {};
  }
}

// True when the field's KeyDown swallowed the key.
bool OfferKey(EditField* field, const QKeyEvent* e) {
  if (!field || !field->KeyDown) return false;
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;  // editing commands
  const std::string key = KeyText(e);
  if (key.empty()) return false;
  auto handler = field->KeyDown;
  return detail::GuardedResult("EditField.KeyDown", false, [&] { return handler(key); });
}

// Text committed by an input method goes through KeyDown character by character.
QString FilterCommit(EditField* field, const QString& commit) {
  if (!field || !field->KeyDown || commit.isEmpty()) return commit;
  QString kept;
  for (uint cp : commit.toUcs4()) {
    const char32_t c = cp;
    const QString ch = QString::fromUcs4(&c, 1);
    auto handler = field->KeyDown;
    if (!detail::GuardedResult("EditField.KeyDown", false, [&] { return handler(ch.toStdString()); }))
      kept += ch;
  }
  return kept;
}

// The field's widget: keys and input-method text go through KeyDown first.
template <class Base>
class EditWidget : public Base {
 public:
  using Base::Base;
  EditField* field = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (OfferKey(field, e)) {
      e->accept();
      return;
    }
    Base::keyPressEvent(e);
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    if (e->commitString().isEmpty()) return Base::inputMethodEvent(e);
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(FilterCommit(field, e->commitString()), e->replacementStart(),
                             e->replacementLength());
    Base::inputMethodEvent(&filtered);
  }
};
using LineEditWidget = EditWidget<QLineEdit>;

// Positions and lengths count characters (code points); Qt counts UTF-16 units, two for a
// character beyond the Basic Multilingual Plane.
bool PairAt(const QString& text, int i) {
  return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}
int ToUtf16Index(const QString& text, int codePoints) {
  int i = 0;
  for (int n = 0; n < codePoints && i < text.size(); ++n) i += PairAt(text, i) ? 2 : 1;
  return i;
}
int ToCodePoints(const QString& text, int utf16) {
  int n = 0;
  for (int i = 0; i < utf16 && i < text.size(); ++n) i += PairAt(text, i) ? 2 : 1;
  return n;
}
QString LeftChars(const QString& text, int chars) { return text.left(ToUtf16Index(text, chars)); }

// Qt's own paste into a text area crashes when the clipboard offers no formats at all, as an
// X11 clipboard that no program owns does. Every paste, drop and middle-click reaches the
// area through insertFromMimeData, so it takes plain text only and inserts it itself.
//
// A text area laid outside its window (a game's hidden typing field) is typed into on every
// key, and Qt's editing of its document costs far more than the key itself. While nobody sees
// it, plain characters typed at its end are kept in `tail` and reach the document in one go
// as soon as anything else needs the document: another key, a paste, a mouse or focus event,
// an input method's question, a caret change, or the area coming into view.
class TextEditWidget final : public EditWidget<QPlainTextEdit> {
 public:
  explicit TextEditWidget(QWidget* parent) : EditWidget(parent) {
    // The game reads the text several times a tick; it is made again only after a change.
    const auto changed = [this] { documentText_.reset(); };
    connect(document(), &QTextDocument::contentsChange, this, changed);
    connect(document(), &QTextDocument::contentsChanged, this, changed);
  }
  int limit = 0;       // the field's length limit in characters, 0 for none
  int pasteLimit = 0;  // the most a paste may leave in the field, 0 for no cut

  // What the area holds, as toPlainText() would give it with the tail in the document.
  std::string text() const {
    if (!documentText_) documentText_ = toPlainText().toStdString();
    return *documentText_ + tailText_;
  }
  // Moves the typed tail into the document, as typing it there would have.
  void syncTail() {
    if (tail_.isEmpty()) return;
    tailText_.clear();
    const QString t = std::exchange(tail_, QString());
    const QSignalBlocker block(this);  // TextChange ran as each key was typed
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(t);
    moveCursor(QTextCursor::End);
  }
  void setUnseen(bool unseen) {
    if (!unseen) syncTail();
    unseen_ = unseen;
  }
  void clearTail() {
    tail_.clear();
    tailText_.clear();
  }

 protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:  // keyPressEvent decides
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Timer:  // the caret's blink
        break;
      default:
        syncTail();
    }
    return EditWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (OfferKey(field, e)) {
      e->accept();
      return;
    }
    if (typeUnseen(e)) {
      e->accept();
      if (field) RunAction("EditField.TextChange", field->TextChange);
      return;
    }
    syncTail();
    QPlainTextEdit::keyPressEvent(e);
  }
  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override {
    const_cast<TextEditWidget*>(this)->syncTail();
    return QPlainTextEdit::inputMethodQuery(q);
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (source && source->hasText()) insertPlainText(fitPaste(source->text()));
  }

 private:
  // Keeps a key in the tail when it only adds printable characters at the end of an unseen,
  // editable area; anything else takes Qt's own way.
  bool typeUnseen(const QKeyEvent* e) {
    if (!unseen_ || isReadOnly() || overwriteMode()) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString typed = e->text();
    if (typed.isEmpty()) return false;
    const QList<uint> chars = typed.toUcs4();
    for (uint c : chars)
      if (!QChar::isPrint(c)) return false;
    if (tail_.isEmpty()) {
      const QTextCursor c = textCursor();
      if (c.hasSelection() || !c.atEnd()) return false;
    }
    if (limit > 0 && ToCodePoints(toPlainText(), INT_MAX) + ToCodePoints(tail_, INT_MAX) +
                             static_cast<int>(chars.size()) > limit)
      return false;
    tail_ += typed;
    tailText_ += QString(typed).replace(QChar::Nbsp, u' ').toStdString();  // as toPlainText() has it
    return true;
  }

  // What of a paste fits under the paste limit, in place of the selection. A paste is cut
  // rather than taken whole because each edit of a line lays the whole line out again, in
  // time that grows with the square of a run without spaces: a long pasted line made every
  // later key in the area take seconds.
  QString fitPaste(const QString& pasted) const {
    if (pasteLimit <= 0) return pasted;
    const QString all = toPlainText();  // positions as the document's
    const QTextCursor c = textCursor();
    const int selected = ToCodePoints(all.mid(c.selectionStart(), c.selectionEnd() - c.selectionStart()), INT_MAX);
    const int room = pasteLimit - (ToCodePoints(all, INT_MAX) - selected);
    return room > 0 ? LeftChars(pasted, room) : QString();
  }

  QString tail_;
  std::string tailText_;  // the tail as text() gives it
  mutable std::optional<std::string> documentText_;
  bool unseen_ = false;
};

// A line edit's length limit in characters. Qt's own maximum length counts UTF-16 units, so
// it would count an emoji twice and could keep half of one, which reads back as "?".
class CharLimit final : public QValidator {
 public:
  CharLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

  State validate(QString& text, int& pos) const override {
    int excess = ToCodePoints(text, static_cast<int>(text.size())) - limit_;
    if (excess <= 0) return Acceptable;
    // A full field refuses what was just put in before the caret, whole characters only.
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    int cut = pos;
    for (; excess > 0 && cut > 0; --excess)
      cut -= (cut >= 2 && text.at(cut - 1).isLowSurrogate() && text.at(cut - 2).isHighSurrogate()) ? 2 : 1;
    text.remove(cut, pos - cut);
    pos = cut;
    if (excess > 0) {
      text = LeftChars(text, limit_);
      pos = std::min(pos, static_cast<int>(text.size()));
    }
    return Acceptable;
  }

 private:
  int limit_;
};

struct EditImpl final : Control::Impl {
  LineEditWidget* line = nullptr;
  TextEditWidget* text = nullptr;
  int limit = 0;
};

QWidget* MakeEditWidget(bool multiline, QWidget* parent) {
  if (multiline) return new TextEditWidget(parent);
  return new LineEditWidget(parent);
}

EditImpl& Edit(const Control& c) { return static_cast<EditImpl&>(ImplOf(c)); }

// --- other widgets -----------------------------------------------------------------------------

class RoundRectWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  QColor fill = Qt::white;
  QColor border = Qt::black;
  int radius = 8;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

struct CanvasImpl final : Control::Impl {
  std::unique_ptr<ImageSurface> surface;
  QImage backdrop;
};

class CanvasWidget final : public QWidget {
 public:
  CanvasWidget(CanvasImpl* d, QWidget* parent) : QWidget(parent), d_(d) {}
  Canvas* canvas = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // No background of its own: the window shows through until something is drawn.
    QPainter p(this);
    PaintLayers(p, e->region(), d_->backdrop, d_->surface.get());
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    tracking_ = false;
    if (e->button() != Qt::LeftButton || !canvas || !canvas->MouseDown) return;
    auto down = canvas->MouseDown;
    const QPoint pt = e->position().toPoint();
    tracking_ = detail::GuardedResult("Canvas.MouseDown", false, [&] { return down(pt.x(), pt.y()); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton || !tracking_) return;
    tracking_ = false;
    if (!canvas || !canvas->MouseUp) return;
    auto up = canvas->MouseUp;
    const QPoint pt = e->position().toPoint();
    detail::Guarded("Canvas.MouseUp", [&] { up(pt.x(), pt.y()); });
  }
  void enterEvent(QEnterEvent*) override {
    if (canvas) RunAction("Canvas.MouseEnter", canvas->MouseEnter);
  }
  void leaveEvent(QEvent*) override {
    if (canvas) RunAction("Canvas.MouseExit", canvas->MouseExit);
  }

 private:
  CanvasImpl* d_;
  bool tracking_ = false;
};

std::unique_ptr<Control::Impl> MakeCanvasImpl(QWidget* parent) {
  auto impl = std::make_unique<CanvasImpl>();
  auto* w = new CanvasWidget(impl.get(), parent);
  impl->widget = w;
  impl->surface = std::make_unique<ImageSurface>(w, /*record=*/true);
  return impl;
}

}  // namespace

// --- Control -----------------------------------------------------------------------------------

namespace {

// A text field laid wholly outside its window still takes keys (a game's hidden typing field),
// but nobody sees its text: it lays each change out as one unshaped line, which costs far less
// than shaping and wrapping the whole text on every key, asks for no repaints, and grows no
// scroll bar as its line gets long. In view, it is an ordinary field again.
void KeepUnseenFieldCheap(QWidget* w) {
  auto* text = qobject_cast<QPlainTextEdit*>(w);
  if (!text && !qobject_cast<QLineEdit*>(w)) return;
  QWidget* area = w->parentWidget();
  const bool unseen = area && !area->rect().intersects(w->geometry());
  QFont f = w->font();
  const auto strategy = unseen ? QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping)
                               : QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping);
  if (strategy != f.styleStrategy()) {
    f.setStyleStrategy(strategy);
    w->setFont(f);
  }
  if (auto* area = dynamic_cast<TextEditWidget*>(w)) area->setUnseen(unseen);
  if (text) {
    text->setLineWrapMode(unseen ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(unseen ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }
  if (w->updatesEnabled() == unseen) w->setUpdatesEnabled(!unseen);
}

}  // namespace

void Control::Impl::applyFont() {
  if (!widget) return;
  widget->setFont(MakeFont(font, size, bold, underline, /*antialias=*/true));
  KeepUnseenFieldCheap(widget);
}

void Control::Impl::place() {
  if (!widget) return;
  const bool embedded = parent && widget->parentWidget() == ImplOf(*parent).widget.data();
  const QPoint origin = embedded ? ImplOf(*parent).rect.topLeft() : QPoint(0, 0);
  widget->setGeometry(rect.translated(-origin));
  KeepUnseenFieldCheap(widget);
}

Control::Control(Window* owner, Control* parent, std::unique_ptr<Impl> impl)
    : owner_(owner), d_(std::move(impl)) {
  d_->self = this;
  d_->parent = parent;
  if (parent) ImplOf(*parent).children.push_back(this);
  d_->font = QApplication::font().family().toStdString();
  d_->size = std::max(1, QFontInfo(d_->widget->font()).pixelSize());
  d_->place();
  ApplyShownAndEnabled(*d_);
}

Control::~Control() {
  Window::Impl& w = ImplOf(*owner_);
  if (w.defaultButton && static_cast<Control*>(w.defaultButton) == this) w.defaultButton = nullptr;
  if (d_->parent) std::erase(ImplOf(*d_->parent).children, this);
  for (Control* c : d_->children) ImplOf(*c).parent = nullptr;
  delete d_->widget.data();
}

void Control::SetBounds(int left, int top, int width, int height) {
  const QPoint delta = QPoint(left, top) - d_->rect.topLeft();
  d_->rect = QRect(left, top, std::max(0, width), std::max(0, height));
  ShiftChildren(*d_, delta);
  d_->place();
}

int Control::Left() const { return d_->rect.left(); }
int Control::Top() const { return d_->rect.top(); }
int Control::Width() const { return d_->rect.width(); }
int Control::Height() const { return d_->rect.height(); }
void Control::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void Control::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }

bool Control::Visible() const { return d_->visible; }
void Control::SetVisible(bool v) {
  d_->visible = v;
  ApplyShownAndEnabled(*d_);
}

bool Control::Enabled() const { return d_->widget && d_->enabled; }
void Control::SetEnabled(bool v) {
  d_->enabled = v;
  ApplyShownAndEnabled(*d_);
}

void Control::SetTextFont(const std::string& font) {
  d_->font = font;
  d_->applyFont();
}
std::string Control::TextFont() const { return d_->font; }

void Control::SetTextSize(int pixels) {
  d_->size = std::max(1, pixels);
  d_->applyFont();
}
int Control::TextSize() const { return d_->size; }

void Control::SetBold(bool b) {
  d_->bold = b;
  d_->applyFont();
}
bool Control::Bold() const { return d_->bold; }

void Control::SetUnderline(bool b) {
  d_->underline = b;
  d_->applyFont();
}
bool Control::Underline() const { return d_->underline; }

void Control::SetTextColor(Color c) {
  if (!d_->widget) return;
  QPalette pal = d_->widget->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(g, r, ToQColor(c));
  d_->widget->setPalette(pal);
}

Color Control::TextColor() const {
  if (!d_->widget) return Color{};
  return FromQColor(d_->widget->palette().color(QPalette::Active, d_->widget->foregroundRole()));
}

void Control::SetMouseCursor(Cursor c) {
  d_->cursor = c;
  if (d_->widget) d_->widget->setCursor(c == Cursor::PointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
Cursor Control::MouseCursor() const { return d_->cursor; }

void Control::Refresh() {
  if (d_->widget) d_->widget->update();
}

// --- StaticText --------------------------------------------------------------------------------

namespace {

// A caption's widget: a plain text drawn as a frameless QLabel draws it, without what a label
// costs on every change (a fresh size hint, a layout request to the parent, accessibility and
// shortcut upkeep). The game's ticker captions change on every key and every tick, so a change
// repaints only when something shown really changed, and a new text or colour only where the
// text leaves ink. A one-line plain text is drawn from glyphs it keeps, at the place and in the
// colour QStyle would draw it; anything else (wrapped, several lines, tabs, right-to-left text,
// edge spaces, decorated fonts, disabled) is drawn by QStyle as for a label.
class CaptionWidget final : public QWidget {
 public:
  explicit CaptionWidget(QWidget* parent) : QWidget(parent) {
    static const bool readable = [] {
      QAccessible::installFactory(&AccessibleCaption);
      return true;
    }();
    (void)readable;
  }

  const QString& text() const { return text_; }
  void setText(const QString& t) {
    if (t == text_) return;
    // Only where the old text was drawn and the new one will be: the ticker's captions change
    // a single key in a box made for the largest.
    const QRect before = inkRect();
    text_ = t;
    repaintSelf(before | inkRect());
    if (QAccessible::isActive()) {  // screen readers hear the new text as a label's
      QAccessibleEvent changed(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
  }
  Qt::Alignment alignment() const { return align_; }
  void setAlignment(Qt::Alignment a) {
    if (a == align_) return;
    align_ = a;
    repaintSelf();
  }
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    repaintSelf();
  }

 protected:
  void changeEvent(QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::FontChange) lines_.clear();
    if (t == QEvent::PaletteChange) repaintSelf(inkRect());  // a flash of colour
    if (t == QEvent::FontChange || t == QEvent::EnabledChange || t == QEvent::StyleChange) repaintSelf();
    QWidget::changeEvent(e);
  }

  void paintEvent(QPaintEvent*) override {
    if (text_.isEmpty()) return;  // a label draws nothing either
    QPainter p(this);
    if (!DrawsItself()) {
      QStyleOption option;
      option.initFrom(this);
      const Qt::LayoutDirection dir = text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
      int flags = int(QStyle::visualAlignment(dir, align_)) |
                  (dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
      if (wrap_) flags |= Qt::TextWordWrap;
      style()->drawItemText(&p, rect(), flags, option.palette, isEnabled(), text_, foregroundRole());
      return;
    }
    const Line& line = KeptLine();
    const QPointF origin = LineOrigin(line);
    // The painter starts with the pen of the caption's colour.
    for (const QGlyphRun& run : line.runs) p.drawGlyphRun(origin, run);
  }

 private:
  // Merged with the window's other repaints nearby: a row of captions is repainted as one.
  void repaintSelf(const QRect& r) { detail::RequestRepaint(this, r); }
  void repaintSelf() { repaintSelf(rect()); }

  // Read by screen readers as a label: its text is its name.
  class Accessible final : public QAccessibleWidget {
   public:
    explicit Accessible(CaptionWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
      if (t == QAccessible::Name) return static_cast<const CaptionWidget*>(widget())->text();
      return QAccessibleWidget::text(t);
    }
  };
  static QAccessibleInterface* AccessibleCaption(const QString&, QObject* object) {
    auto* caption = dynamic_cast<CaptionWidget*>(object);
    return caption ? new Accessible(caption) : nullptr;
  }

  bool DrawsItself() const {
    if (wrap_ || !isEnabled()) return false;
    const QFont f = font();
    if (f.underline() || f.overline() || f.strikeOut()) return false;
    return IsOneLine(text_) && !text_.isRightToLeft() && !text_.front().isSpace() && !text_.back().isSpace();
  }

  // A one-line text's glyphs, placed as its layout placed them.
  struct Line {
    QList<QGlyphRun> runs;
    qreal advance = 0, height = 0;
    QRectF ink;  // the glyphs' bounds, from the line's origin
  };
  // Each caption keeps the lines of the few texts it shows (the ticker's keys come round
  // again and again), so a paint looks up neither the shared layouts nor the font's key.
  const Line& KeptLine() {
    if (auto it = lines_.constFind(text_); it != lines_.constEnd()) return *it;
    if (lines_.size() >= kKeptLines) lines_.clear();
    const QTextLine l = OneLineLayout(text_, font(), this).lineAt(0);
    Line line{l.glyphRuns(), l.horizontalAdvance(), l.ascent() + l.descent(), {}};
    for (const QGlyphRun& run : line.runs) line.ink |= run.boundingRect();
    return *lines_.insert(text_, line);
  }
  static constexpr qsizetype kKeptLines = 64;
  QHash<QString, Line> lines_;  // for the current font

  // Where the text leaves ink: its glyphs' bounds, with a little room for the antialiased edge.
  // Text drawn by QStyle may be anywhere in the box.
  QRect inkRect() {
    if (text_.isEmpty()) return {};
    if (!DrawsItself()) return rect();
    const Line& line = KeptLine();
    return line.ink.translated(LineOrigin(line)).toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
  }
  // Where a kept line is drawn, by the alignment.
  QPointF LineOrigin(const Line& line) const {
    const Qt::Alignment h = QStyle::visualAlignment(Qt::LeftToRight, align_) & Qt::AlignHorizontal_Mask;
    const QRect r = rect();
    qreal x = 0;
    if (h & Qt::AlignRight) x = r.width() - line.advance;
    else if (h & Qt::AlignHCenter) x = (r.width() - line.advance) / 2;
    qreal y = 0;
    const Qt::Alignment v = align_ & Qt::AlignVertical_Mask;
    if (v & Qt::AlignBottom) y = r.height() - line.height;
    else if (v & Qt::AlignVCenter) y = (r.height() - line.height) / 2;
    return QPointF(r.x() + x, r.y() + y);
  }

  QString text_;
  Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
  bool wrap_ = false;
};

CaptionWidget* Caption(const Control& c) { return static_cast<CaptionWidget*>(ImplOf(c).widget.data()); }

}  // namespace

StaticText::StaticText(Window* owner, Control* parent)
    : Control(owner, parent, WithWidget(new CaptionWidget(ParentWidget(owner, parent)))) {
  // A caption laid on a canvas lets presses through to the canvas beneath it.
  if (parent && !Embeds(parent)) Caption(*this)->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StaticText::SetText(const std::string& t) {
  if (CaptionWidget* c = Caption(*this)) c->setText(detail::ToQ(t));
}
std::string StaticText::Text() const {
  CaptionWidget* c = Caption(*this);
  return c ? c->text().toStdString() : std::string();
}

void StaticText::SetAlignment(Alignment a) {
  if (CaptionWidget* c = Caption(*this))
    c->setAlignment(HorizontalAlignment(a) | (c->alignment() & Qt::AlignVertical_Mask));
}
Alignment StaticText::TextAlignment() const {
  CaptionWidget* c = Caption(*this);
  if (!c) return Alignment::Default;
  const Qt::Alignment h = c->alignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) return Alignment::Center;
  if (h & Qt::AlignRight) return Alignment::Right;
  return Alignment::Left;
}

void StaticText::SetVerticallyCentered(bool centered) {
  if (CaptionWidget* c = Caption(*this))
    c->setAlignment((c->alignment() & Qt::AlignHorizontal_Mask) | (centered ? Qt::AlignVCenter : Qt::AlignTop));
}

void StaticText::SetMultiline(bool m) {
  if (CaptionWidget* c = Caption(*this)) c->setWordWrap(m);
}

// --- EditField ---------------------------------------------------------------------------------

EditField::EditField(Window* owner, bool multiline, Control* parent)
    : Control(owner, parent, [&] {
        auto impl = std::make_unique<EditImpl>();
        impl->widget = MakeEditWidget(multiline, ParentWidget(owner, parent));
        return std::unique_ptr<Control::Impl>(std::move(impl));
      }()) {
  EditImpl& d = Edit(*this);
  if (multiline) {
    d.text = static_cast<TextEditWidget*>(d.widget.data());
    d.text->field = this;
    d.text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(d.text, &QPlainTextEdit::textChanged, d.text, [this] {
      EditImpl& e = Edit(*this);
      const QString text = e.text->toPlainText();
      if (e.limit > 0 && ToUtf16Index(text, e.limit) < text.size()) {
        const QSignalBlocker block(e.text);
        e.text->setPlainText(LeftChars(text, e.limit));
        e.text->moveCursor(QTextCursor::End);
      }
      RunAction("EditField.TextChange", TextChange);
    });
  } else {
    d.line = static_cast<LineEditWidget*>(d.widget.data());
    d.line->field = this;
    QObject::connect(d.line, &QLineEdit::textChanged, d.line,
                     [this] { RunAction("EditField.TextChange", TextChange); });
  }
}

void EditField::SetText(const std::string& t) {
  EditImpl& d = Edit(*this);
  if (d.line) {
    d.line->setText(detail::ToQ(t));
  } else if (d.text) {
    d.text->clearTail();
    d.text->setPlainText(detail::ToQ(t));
    d.text->moveCursor(QTextCursor::End);
  }
}

void EditField::AppendText(const std::string& t) {
  EditImpl& d = Edit(*this);
  if (t.empty()) return;
  if (d.line) {
    d.line->setText(d.line->text() + detail::ToQ(t));
  } else if (d.text) {
    d.text->syncTail();  // what was typed comes first
    QTextCursor end(d.text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(detail::ToQ(t));
    d.text->moveCursor(QTextCursor::End);
  }
}

std::string EditField::Text() const {
  EditImpl& d = Edit(*this);
  if (d.line) return d.line->text().toStdString();
  if (d.text) return d.text->text();
  return {};
}

void EditField::SetReadOnly(bool r) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setReadOnly(r);
  if (d.text) d.text->setReadOnly(r);
}

bool EditField::ReadOnly() const {
  EditImpl& d = Edit(*this);
  if (d.line) return d.line->isReadOnly();
  if (d.text) return d.text->isReadOnly();
  return true;
}

void EditField::SetFocus() {
  if (ImplOf(*this).widget && !owner().IsClosing()) ImplOf(*this).widget->setFocus(Qt::OtherFocusReason);
}

bool EditField::HasFocus() const {
  QWidget* w = ImplOf(*this).widget;
  if (!w) return false;
  // The focus within its own window, whether or not that window is the active one.
  QWidget* f = w->window()->focusWidget();
  return w->hasFocus() || f == w || (f && w->isAncestorOf(f));
}

void EditField::SetLimitText(int maxChars) {
  EditImpl& d = Edit(*this);
  d.limit = std::max(0, maxChars);
  if (d.text) {
    d.text->syncTail();
    d.text->limit = d.limit;
  }
  if (d.line) {
    const QValidator* old = d.line->validator();
    d.line->setValidator(d.limit > 0 ? new CharLimit(d.limit, d.line) : nullptr);
    delete old;
    const QString text = d.line->text();
    if (d.limit > 0 && ToUtf16Index(text, d.limit) < text.size()) d.line->setText(LeftChars(text, d.limit));
  }
  if (d.text) {
    const QString text = d.text->toPlainText();
    if (d.limit > 0 && ToUtf16Index(text, d.limit) < text.size()) d.text->setPlainText(LeftChars(text, d.limit));
  }
}

void EditField::SetPasteLimit(int maxChars) {
  if (TextEditWidget* area = Edit(*this).text) area->pasteLimit = std::max(0, maxChars);
}

int EditField::SelStart() const {
  EditImpl& d = Edit(*this);
  if (d.line) return ToCodePoints(d.line->text(), d.line->cursorPosition());
  if (d.text) {
    d.text->syncTail();
    return ToCodePoints(d.text->toPlainText(), d.text->textCursor().position());
  }
  return 0;
}

void EditField::SetSelStart(int pos) {
  EditImpl& d = Edit(*this);
  pos = std::max(0, pos);
  if (d.line) d.line->setCursorPosition(ToUtf16Index(d.line->text(), pos));
  if (d.text) {
    d.text->syncTail();
    QTextCursor c = d.text->textCursor();
    c.setPosition(ToUtf16Index(d.text->toPlainText(), pos));
    d.text->setTextCursor(c);
    d.text->ensureCursorVisible();
  }
}

void EditField::SetAlignment(Alignment a) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setAlignment(HorizontalAlignment(a) | Qt::AlignVCenter);
  if (d.text) {
    QTextOption opt = d.text->document()->defaultTextOption();
    opt.setAlignment(HorizontalAlignment(a));
    d.text->document()->setDefaultTextOption(opt);
  }
}

void EditField::SetBorder(bool on) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setFrame(on);
  if (d.text) d.text->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

// --- buttons -----------------------------------------------------------------------------------

namespace {

QAbstractButton* Button(const Control& c) { return static_cast<QAbstractButton*>(ImplOf(c).widget.data()); }

void SetCaptionOf(const Control& c, const std::string& caption) {
  if (auto* b = Button(c)) b->setText(detail::ToQ(caption));
}
std::string CaptionOf(const Control& c) {
  auto* b = Button(c);
  return b ? b->text().toStdString() : std::string();
}
bool CheckedOf(const Control& c) {
  auto* b = Button(c);
  return b && b->isChecked();
}
// The widget of a push button or bevel button: Return pushes only the window's default.
std::unique_ptr<Control::Impl> ClickableButton(Window* owner, Control* parent) {
  auto* b = new QPushButton(ParentWidget(owner, parent));
  b->setAutoDefault(false);
  return WithWidget(b);
}
// A click runs the control's action (a member of the control, so it lives as long).
void OnClick(const Control& c, const char* where, const std::function<void()>& action) {
  QAbstractButton* b = Button(c);
  QObject::connect(b, &QAbstractButton::clicked, b, [where, &action] { RunAction(where, action); });
}

// Radio buttons with the same parent widget are exclusive. Qt's own auto-exclusive groups
// also reach into child widgets (a group box's buttons) and refuse to clear the selection,
// so the group is kept here.
class RadioWidget final : public QRadioButton {
 public:
  explicit RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }
  void select() {
    setChecked(true);
    for (auto* other : parentWidget()->findChildren<RadioWidget*>(Qt::FindDirectChildrenOnly))
      if (other != this) other->setChecked(false);
  }

 protected:
  void nextCheckState() override {
    if (!isChecked()) select();  // a click never clears a radio button
  }
  // The whole area the layout gives the button takes the click, not only dot and caption:
  // a click beside a short caption must not go unanswered.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CheckWidget final : public QCheckBox {
 public:
  explicit CheckWidget(QWidget* parent) : QCheckBox(parent) {}

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

PushButton::PushButton(Window* owner, Control* parent) : Control(owner, parent, ClickableButton(owner, parent)) {
  OnClick(*this, "PushButton.Action", Action);
}

void PushButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string PushButton::Caption() const { return CaptionOf(*this); }

void PushButton::SetDefault(bool d) {
  Window::Impl& w = ImplOf(owner());
  if (d) {
    w.defaultButton = this;
  } else if (w.defaultButton == this) {
    w.defaultButton = nullptr;
  }
  if (auto* b = static_cast<QPushButton*>(Button(*this))) b->setDefault(d);
}

BevelButton::BevelButton(Window* owner, Control* parent) : Control(owner, parent, ClickableButton(owner, parent)) {
  // Bevel buttons never take the keyboard focus: Tab must not land on one, where Space
  // would push it.
  Button(*this)->setFocusPolicy(Qt::NoFocus);
  OnClick(*this, "BevelButton.Action", Action);
}

void BevelButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string BevelButton::Caption() const { return CaptionOf(*this); }

void BevelButton::SetIcon(const Picture* p) {
  auto* b = Button(*this);
  if (!b) return;
  if (!p) {
    b->setIcon(QIcon());
    return;
  }
  b->setIcon(QIcon(QPixmap::fromImage(ImplOf(*p).image)));
  b->setIconSize(ImplOf(*p).image.size());
}

RadioButton::RadioButton(Window* owner, Control* parent)
    : Control(owner, parent, WithWidget(new RadioWidget(ParentWidget(owner, parent)))) {
  auto* b = Button(*this);
  QObject::connect(b, &QAbstractButton::clicked, b, [this](bool checked) {
    if (checked) RunAction("RadioButton.Action", Action);
  });
}

void RadioButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string RadioButton::Caption() const { return CaptionOf(*this); }

bool RadioButton::Value() const { return CheckedOf(*this); }

void RadioButton::SetValue(bool v) {
  auto* b = static_cast<RadioWidget*>(Button(*this));
  if (!b) return;
  if (v) {
    b->select();
  } else {
    b->setChecked(false);
  }
}

CheckBox::CheckBox(Window* owner, Control* parent)
    : Control(owner, parent, WithWidget(new CheckWidget(ParentWidget(owner, parent)))) {
  OnClick(*this, "CheckBox.Action", Action);
}

void CheckBox::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string CheckBox::Caption() const { return CaptionOf(*this); }

bool CheckBox::Value() const { return CheckedOf(*this); }

void CheckBox::SetValue(bool v) {
  if (auto* b = Button(*this)) b->setChecked(v);
}

// --- GroupBox, RoundRectangle ------------------------------------------------------------------

GroupBox::GroupBox(Window* owner, Control* parent)
    : Control(owner, parent, WithWidget(new QGroupBox(ParentWidget(owner, parent)))) {}

void GroupBox::SetCaption(const std::string& c) {
  if (auto* g = static_cast<QGroupBox*>(ImplOf(*this).widget.data())) g->setTitle(detail::ToQ(c));
}
std::string GroupBox::Caption() const {
  auto* g = static_cast<QGroupBox*>(ImplOf(*this).widget.data());
  return g ? g->title().toStdString() : std::string();
}

RoundRectangle::RoundRectangle(Window* owner, Control* parent)
    : Control(owner, parent, WithWidget(new RoundRectWidget(ParentWidget(owner, parent)))) {}

void RoundRectangle::SetFillColor(Color c) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    r->fill = ToQColor(c);
    r->update();
  }
}

void RoundRectangle::SetBorderColor(Color c) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    r->border = ToQColor(c);
    r->update();
  }
}

void RoundRectangle::SetCornerRadius(int radius) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    r->radius = std::max(0, radius);
    r->update();
  }
}

// --- Canvas ------------------------------------------------------------------------------------

Canvas::Canvas(Window* owner, Control* parent)
    : Control(owner, parent, MakeCanvasImpl(ParentWidget(owner, parent))) {
  static_cast<CanvasWidget*>(ImplOf(*this).widget.data())->canvas = this;
}

void Canvas::SetBackdrop(const Picture* p) {
  auto& d = static_cast<CanvasImpl&>(ImplOf(*this));
  d.backdrop = p ? ImplOf(*p).image : QImage();
  if (d.widget) d.widget->update();
}

Graphics& Canvas::GetGraphics() { return *static_cast<CanvasImpl&>(ImplOf(*this)).surface; }

Control::Impl& ImplOf(const Control& c) { return *c.d_; }

namespace detail {

void ClickButton(const Control& button) {
  if (Reachable(button)) Button(button)->click();
}

bool Reachable(const Control& c) {
  QWidget* w = ImplOf(c).widget;
  return w && !c.owner().IsClosing() && w->isEnabled() && w->isVisibleTo(ImplOf(c.owner()).top);
}

}  // namespace detail
}  // namespace fw
