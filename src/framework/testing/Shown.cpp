// What a control's widget shows, read from the widget itself: a layout test that reads the
// numbers back from the control would pass even when a place or a font never reached the
// screen. Built into the test programs only.
#include <QApplication>
#include <QFont>
#include <QWidget>

#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/qt/Widgets.h"

namespace fw::test {

Shown ShownBy(const Control& c) {
  Shown shown;
  const QWidget* w = ImplOf(c).widget;
  if (!w) return shown;
  // Controls lie in the window's content area, which may hold them inside other widgets.
  const QPoint at = w->mapTo(ImplOf(c.owner()).content, QPoint(0, 0));
  shown.left = at.x();
  shown.top = at.y();
  shown.width = w->width();
  shown.height = w->height();
  const QFont f = w->font();
  shown.fontFamily = f.family().toStdString();
  shown.pixelSize = f.pixelSize();
  shown.bold = f.bold();
  shown.underline = f.underline();
  return shown;
}

std::string SystemFontFamily() { return QApplication::font().family().toStdString(); }

}  // namespace fw::test
