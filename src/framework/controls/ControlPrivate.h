#pragma once
// The state behind every control, and what the control families share. Private to the
// framework.
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Dispatch.h"
#include "framework/controls/Control.h"
#include "framework/qt/Convert.h"

namespace fw {

struct Control::Impl {
  virtual ~Impl() = default;
  QPointer<QWidget> widget;
  Control* self = nullptr;
  Control* parent = nullptr;
  std::vector<Control*> children;
  QRect rect{0, 0, 80, 20};  // window coordinates
  bool visible = true;  // its own settings; parent controls may still hide or disable it
  bool enabled = true;
  std::string font;
  int size = 12;
  bool bold = false, underline = false;
  Cursor cursor = Cursor::Arrow;

  void applyFont();
  void place();  // sets the widget's geometry from `rect`
  // The widget's font or place has changed (an edit field looks whether it is still in view).
  virtual void fontOrPlaceChanged() {}
};

Control::Impl& ImplOf(const Control& c);

namespace detail {
// A control the user could reach now: its window is not closing, it is enabled and shown.
bool Reachable(const Control& c);
// A click as the user makes it (Return on a window's default button), only on a button the
// user could reach.
void ClickButton(const Control& button);

// A control laid on a canvas is no child widget of it but its next sibling in the window,
// created above it: a child widget would be cut off at the canvas's edge, and a button that
// reaches a little past its ball must show whole. Other parents (group boxes, frames) hold
// their controls as child widgets.
bool Embeds(const Control* parent);

// The widget a new control's widget goes into: its parent control's, or the window's content.
QWidget* ParentWidget(Window* owner, Control* parent);

template <class ImplT = Control::Impl>
std::unique_ptr<Control::Impl> WithWidget(QWidget* w) {
  auto impl = std::make_unique<ImplT>();
  impl->widget = w;
  return impl;
}

Qt::Alignment HorizontalAlignment(Alignment a);

// A button was clicked, by the player's pointer or keys or by a script: the audio output is told
// (see platform::Audio::Attend), as its sound may follow.
void PlayerActed();

// Runs a control's action (a handler of the game), guarded.
template <class F>
void RunAction(const char* where, const std::function<F>& action) {
  if (!action) return;
  auto copy = action;  // the action may replace itself
  Guarded(where, copy);
}

}  // namespace detail
}  // namespace fw
