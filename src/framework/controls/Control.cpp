// The base of every control: its place in window coordinates, its parent control, whether it is
// shown and enabled, its font, colour and mouse cursor.
#include "framework/controls/Control.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "framework/controls/Buttons.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ControlPrivate.h"
#include "framework/drawing/TextLayout.h"
#include "framework/qt/Convert.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

namespace {

// Whether every parent control is shown and enabled; a control laid on a canvas follows
// its canvas by these.
bool ParentsShown(const Control::Impl& d) {
  // Only the ancestors are checked here; callers combine the result with the control's own
  // setting.
  for (const Control* p = d.parent; p; p = ImplOf(*p).parent)
    if (!ImplOf(*p).visible) return false;
  return true;
}
bool ParentsEnabled(const Control::Impl& d) {
  for (const Control* p = d.parent; p; p = ImplOf(*p).parent)
    if (!ImplOf(*p).enabled) return false;
  return true;
}

// Canvas-laid controls are not child widgets of their canvas, so Qt would not hide or disable them
// along with it. The control's effective state is therefore recomputed as its own flag AND every
// ancestor's.
void ApplyShownAndEnabled(Control::Impl& d) {
  if (d.widget) {
    d.widget->setVisible(d.visible && ParentsShown(d));
    d.widget->setEnabled(d.enabled && ParentsEnabled(d));
  }
  // The recursion reaches descendants even when this control has no widget.
  for (Control* c : d.children) ApplyShownAndEnabled(ImplOf(*c));
}

// A parent control moved: its controls move along. One laid on a canvas is a widget of the
// window and is placed again; a child widget keeps its place within its parent.
void ShiftChildren(Control::Impl& d, QPoint delta) {
  // Child rects are in window coordinates, so each descendant moves by the same delta before
  // place() recomputes its widget geometry. An embedded child's geometry is relative to its
  // parent's rect, which moved by the same amount, so it stays put. For example, a parent moving
  // from (10,20) to (15,20) moves a child from (30,40) to (35,40), and the offset (20,20) is
  // unchanged.
  for (Control* c : d.children) {
    ImplOf(*c).rect.translate(delta);
    ImplOf(*c).place();
    ShiftChildren(ImplOf(*c), delta);
  }
}

}  // namespace

namespace detail {

// A null parent and a Canvas parent both mean that the widget goes into the window's content.
bool Embeds(const Control* parent) { return parent && !dynamic_cast<const Canvas*>(parent); }

QWidget* ParentWidget(Window* owner, Control* parent) {
  // When the parent's widget is gone, the new widget falls back to the window's content.
  if (Embeds(parent) && ImplOf(*parent).widget) return ImplOf(*parent).widget.data();
  return ImplOf(*owner).content;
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

}  // namespace detail

void Control::Impl::applyFont() {
  if (!widget) return;
  widget->setFont(MakeFont(font, size, bold, underline, /*antialias=*/true));
  // Subclasses use this hook, for example so that edit fields can check whether they are out of
  // view.
  fontOrPlaceChanged();
}

void Control::Impl::place() {
  if (!widget) return;
  // Embedding is judged by the widget's actual parent and not by Embeds. A control placed in the
  // content because its parent had no widget then keeps window coordinates.
  const bool embedded = parent && widget->parentWidget() == ImplOf(*parent).widget.data();
  // For example, a parent at (100,50) and a child rect at (110,60) give a child widget geometry
  // with top-left (10,10).
  const QPoint origin = embedded ? ImplOf(*parent).rect.topLeft() : QPoint(0, 0);
  widget->setGeometry(rect.translated(-origin));
  fontOrPlaceChanged();
}

Control::Control(Window* owner, Control* parent, std::unique_ptr<Impl> impl)
    : owner_(owner), d_(std::move(impl)) {
  // The parent links are set before place(), which reads them. Registering in `children` lets
  // later moves and visibility changes reach this control.
  d_->self = this;
  d_->parent = parent;
  if (parent) ImplOf(*parent).children.push_back(this);
  d_->font = QApplication::font().family().toStdString();
  // This reads the widget's font, so every subclass must supply an Impl that already holds a
  // widget. The max keeps the size at 1 or more even if the reported pixel size is not positive.
  d_->size = std::max(1, QFontInfo(d_->widget->font()).pixelSize());
  d_->place();
  // A control created under a hidden or disabled parent starts out hidden or disabled.
  ApplyShownAndEnabled(*d_);
}

Control::~Control() {
  Window::Impl& w = ImplOf(*owner_);
  // The window must not keep a dangling default button.
  if (w.defaultButton && static_cast<Control*>(w.defaultButton) == this) w.defaultButton = nullptr;
  if (d_->parent) std::erase(ImplOf(*d_->parent).children, this);
  // Children are detached, not destroyed; they are afterwards treated as top-level controls.
  for (Control* c : d_->children) ImplOf(*c).parent = nullptr;
  // If Qt has already destroyed the widget, the QPointer holds null, and deleting null does
  // nothing.
  delete d_->widget.data();
}

void Control::SetBounds(int left, int top, int width, int height) {
  // The delta is taken before `rect` is overwritten.
  const QPoint delta = QPoint(left, top) - d_->rect.topLeft();
  // A negative size is clamped to 0.
  d_->rect = QRect(left, top, std::max(0, width), std::max(0, height));
  // The children are shifted after this rect is updated, because their place() reads the parent's
  // new top-left.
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

// A control without a widget always reports itself disabled.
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
  // Only the Active and Inactive groups are set, for the three text roles used by labels, edits
  // and buttons. The Disabled group keeps the style's greyed colour.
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

Control::Impl& ImplOf(const Control& c) { return *c.d_; }

namespace detail {

bool Reachable(const Control& c) {
  QWidget* w = ImplOf(c).widget;
  // isVisibleTo checks the widget and its ancestors up to the window's top widget, which covers
  // hidden group boxes.
  return w && !c.owner().IsClosing() && w->isEnabled() && w->isVisibleTo(ImplOf(c.owner()).top);
}

}  // namespace detail
}  // namespace fw
