#pragma once
// The state behind a window and the repaints of its content. Private to the framework.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

#include "framework/drawing/ImageSurface.h"
#include "framework/windows/Registry.h"
#include "framework/windows/Window.h"

class QMenuBar;

namespace fw {

class PushButton;
class Timer;

struct Window::Impl {
  Window* self = nullptr;
  QWidget* top = nullptr;      // the top-level widget (owned)
  QWidget* content = nullptr;  // the content area below the menu bar; controls live here
  QMenuBar* menuBar = nullptr;
  MenuBar* shownBar = nullptr;  // the model `menuBar` shows: the window's own or the program's
  int width = 300, height = 300;
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  bool hasBack = false;
  QColor back;
  QImage backdrop;
  bool closeBox = true, minimizeBox = true;
  bool placed = false;
  PushButton* defaultButton = nullptr;
  std::vector<Timer*> timers;  // the window's timers, which closing it stops
  std::unique_ptr<ImageSurface> surface;
  // Rectangles of the content asked to be repainted since the last repaint, nearby ones merged.
  std::vector<QRect> damage;

  int menuHeight() const;
  void layout();  // sizes the top-level widget and places menu bar and content
  void applyFlags();
  void showMenuBar(MenuBar* bar);  // builds the Qt menu bar of `bar` unless already shown
};

Window::Impl& ImplOf(const Window& w);

namespace detail {

// The window whose top-level widget `top` is, or nullptr.
Window* WindowOf(QWidget* top);

// --- repaints (Repaint.cpp) -------------------------------------------------------------------
// Asks for `r` of `w` (in its own coordinates) to be repainted, as w->update(r) does, but merges
// it with the window's other requests nearby into one rectangle. Qt keeps what is to be repainted
// as bands of rectangles and paints and sends each one by itself: a word drawn a few pixels lower
// than where it was erased makes three, five captions side by side of different heights a dozen.
void RequestRepaint(QWidget* w, const QRect& r);

// --- X11 (X11Title.cpp) -----------------------------------------------------------------------
// X11: a top-level window whose title is empty publishes an empty name in both of its name
// properties (Qt would put the application's name in one). Elsewhere, does nothing.
void PublishEmptyTitle(QWidget* top);

}  // namespace detail
}  // namespace fw
