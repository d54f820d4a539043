// Real input for tests: key presses, mouse clicks and menu choices that travel through Qt as a
// user's would (shortcut map, focus chain, hit areas, menus opened and clicked). Built into the
// test programs only, so the game does not depend on Qt's test library.
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "framework/qt/Convert.h"
#include "framework/testing/Testing.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowPrivate.h"

namespace fw::test {

namespace {

// The window becomes the one the keyboard works in, as when the user clicks into it.
void Activate(Window& w) {
  QWidget* top = ImplOf(w).top;
  if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
}

}  // namespace

void PressKeys(Window& w, const std::string& keys) {
  if (w.IsClosing()) return;
  const QKeySequence seq = QKeySequence::fromString(detail::ToQ(keys), QKeySequence::PortableText);
  if (seq.isEmpty()) return;
  Activate(w);
  QWidget* top = ImplOf(w).top;
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != top) target = top;
  const QKeyCombination combo = seq[0];
  QTest::keyClick(target, combo.key(), combo.keyboardModifiers());
}

std::vector<std::string> MenuTitles(Window& w) {
  std::vector<std::string> titles;
  QMenuBar* bar = ImplOf(w).menuBar;
  if (!bar || !bar->isVisibleTo(ImplOf(w).top)) return titles;
  for (QAction* a : bar->actions())
    if (a->menu()) titles.push_back(a->text().toStdString());
  return titles;
}

bool ChooseInMenuBar(Window& w, const std::string& menuTitle, const std::string& itemText) {
  QMenuBar* bar = ImplOf(w).menuBar;
  if (!bar || w.IsClosing()) return false;
  Activate(w);
  QMenu* menu = nullptr;
  for (QAction* a : bar->actions())
    if (a->menu() && a->text() == detail::ToQ(menuTitle)) menu = a->menu();
  if (!menu) return false;
  menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));  // runs the enable pass
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == detail::ToQ(itemText)) item = a;
  if (!item || !item->isEnabled()) {
    menu->hide();
    return false;
  }
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  if (menu->isVisible()) menu->hide();
  return true;
}

void ClickAt(Window& w, int x, int y) {
  if (w.IsClosing()) return;
  QWidget* content = ImplOf(w).content;
  QWidget* target = content->childAt(x, y);
  if (!target) target = content;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(content, QPoint(x, y)));
}

void MovePointer(Window& w, int x, int y) {
  if (w.IsClosing()) return;
  QTest::mouseMove(ImplOf(w).content, QPoint(x, y));
}

}  // namespace fw::test
