// The test controls of the headless world's windows: reset, safe points and pumps, menu
// choices and close requests as a user would make them, and what the windows show.
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/detail/Internal.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"
#include "framework/testing/HeadlessPlatform.h"

namespace fw {

// Clears the quit request and exit code so that the next test does not start with an application
// that is already quitting.
void ForgetQuit(Application& app) {
  app.quitting_ = false;
  app.exitCode_ = 0;
}

namespace test {

void Reset() {
  // Windows are closed first, so the graveyard flush right after it destroys them before the
  // world's hooks are dropped.
  detail::CloseAllWindows();
  detail::FlushGraveyardNow();
  if (Application* app = TheApplication()) ForgetQuit(*app);
  World& w = TheWorld();
  w.clock = 0;
  w.textWidth = nullptr;
  w.onOpen = nullptr;
  w.eventLoop = nullptr;
  ResetServices();
}

void Pump(const std::function<void()>& during) {
  // Without a Qt application there is nothing to pump, so the call does nothing.
  if (QCoreApplication::instance()) detail::PumpOnce(during);
}

void PumpAsYield(const std::function<void()>& during) {
  // holdPaint keeps repaints back until after the pump, as a live yield does.
  if (QCoreApplication::instance()) detail::PumpOnce(during, /*holdPaint=*/true);
}

const std::vector<Timer*>& TimersOf(const Window& w) { return ImplOf(w).timers; }

void Settle() {
  // Flushes on both sides of event delivery, so windows closed by a delivered event are destroyed
  // in the same call.
  detail::FlushGraveyard();
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  detail::FlushGraveyard();
}

bool ChooseMenuItem(const std::string& itemName) {
  Window* w = ActiveWindow();
  // Tries the active window's shown bar first, else the application's; w may be null when no
  // window is active.
  MenuBar* bar = w ? w->ShownMenuBar() : nullptr;
  if (!bar && TheApplication()) bar = TheApplication()->GetMenuBar();
  if (!bar) return false;
  return detail::ChooseFromMenu(w, bar, bar->Child(itemName));
}

Color WindowPixel(Window& w, int x, int y) {
  // grab renders the content now, so this shows what would be drawn, not what the screen holds.
  const QImage shot = ImplOf(w).content->grab().toImage();
  if (!shot.rect().contains(x, y)) return RGB(255, 255, 255);
  return FromQColor(shot.pixelColor(x, y));
}

std::vector<Color> WindowPixels(Window& w, int x, int y, int width, int height) {
  const QImage shot = ImplOf(w).content->grab().toImage();
  std::vector<Color> colours;
  // Negative sizes reserve nothing, and the loops then run zero times.
  colours.reserve(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) {
      colours.push_back(shot.rect().contains(col, row) ? FromQColor(shot.pixelColor(col, row))
                                                       : RGB(255, 255, 255));
    }
  }
  return colours;
}

std::vector<Color> ScreenPixels(Window& w, int x, int y, int width, int height) {
  QWidget* content = ImplOf(w).content;
  QWidget* top = ImplOf(w).top;
  QImage shot;
  // Without a screen the image stays null, so every pixel reads white.
  if (top->screen()) {
    // The offscreen platform reads this from the window's backing store: what was painted.
    const QPoint at = content->mapTo(top, QPoint(0, 0));
    // Grabs only the content's rectangle, offset by where the content lies inside the top-level
    // window.
    shot = top->screen()->grabWindow(top->winId(), at.x(), at.y(), content->width(), content->height()).toImage();
  }
  std::vector<Color> colours;
  colours.reserve(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) {
      const bool inside = QRect(0, 0, content->width(), content->height()).contains(col, row) &&
                          shot.rect().contains(col, row);
      colours.push_back(inside ? FromQColor(shot.pixelColor(col, row)) : RGB(255, 255, 255));
    }
  }
  return colours;
}

// A 1 by 1 area always yields exactly one colour, so front() has an element.
Color ScreenPixel(Window& w, int x, int y) { return ScreenPixels(w, x, y, 1, 1).front(); }

void RequestClose(Window& w) {
  // The same event the window manager's close button sends.
  QCloseEvent e;
  // sendEvent delivers synchronously, so the window's close handling has run when this returns.
  QApplication::sendEvent(ImplOf(w).top, &e);
}

}  // namespace test
}  // namespace fw
