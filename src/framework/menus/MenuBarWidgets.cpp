// The menus of a window in Qt: one QMenuBar per window that shows a bar, built from the model.
// A menu runs the enable pass as it opens; a chosen action goes to the handlers.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <utility>
#include <vector>

#include "framework/menus/MenuPrivate.h"
#include "framework/qt/Convert.h"
#include "framework/windows/Window.h"

namespace fw {

namespace {

using ActionList = std::vector<std::pair<QAction*, MenuItem*>>;

QAction::MenuRole RoleOf(MenuItem::Kind kind) {
  switch (kind) {
    case MenuItem::Kind::Quit: return QAction::QuitRole;
    case MenuItem::Kind::Preferences: return QAction::PreferencesRole;
    case MenuItem::Kind::AppleMenu: return QAction::AboutRole;
    case MenuItem::Kind::Normal: break;
  }
  return QAction::NoRole;
}

void Fill(QMenu* qmenu, MenuItem& menu, Window* w, MenuBar* bar) {
  auto actions = std::make_shared<ActionList>();
  for (int i = 0; i < menu.Count(); ++i) {
    MenuItem* item = menu.Item(i);
    if (item->Count() > 0) {
      QMenu* sub = qmenu->addMenu(detail::ToQ(item->Text()));
      Fill(sub, *item, w, bar);
      actions->emplace_back(sub->menuAction(), item);
      continue;
    }
    if (item->Text() == "-") {
      qmenu->addSeparator();
      continue;
    }
    QAction* a = qmenu->addAction(detail::ToQ(item->Text()));
    a->setMenuRole(RoleOf(item->kind()));
    if (!item->KeyboardShortcut().empty())
      a->setShortcut(QKeySequence::fromString(detail::ShortcutText(item->KeyboardShortcut()),
                                              QKeySequence::PortableText));
    QObject::connect(a, &QAction::triggered, a, [w, bar, item] { detail::ChooseFromMenu(w, bar, item); });
    actions->emplace_back(a, item);
  }
  // Shown: the enable pass decides what the user may choose.
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [w, bar, actions] {
    if (w->IsClosing()) return;
    detail::EnableMenuItems(w, bar);
    for (auto& [action, item] : *actions) {
      action->setText(detail::ToQ(item->Text()));
      action->setEnabled(item->Enabled());
    }
  });
  // Hidden: every action takes shortcuts again; the enable pass runs before one executes.
  QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [actions] {
    for (auto& entry : *actions) entry.first->setEnabled(true);
  });
}

}  // namespace

QMenuBar* BuildMenuBar(Window* w, MenuBar* bar, QWidget* parent) {
  auto* qbar = new QMenuBar(parent);
  // The bar stays inside the window, so the content keeps the size the window asked for.
  qbar->setNativeMenuBar(false);
  for (int i = 0; i < bar->Count(); ++i) {
    MenuItem* menu = bar->Item(i);
    QMenu* qmenu = qbar->addMenu(detail::ToQ(menu->Text()));
    Fill(qmenu, *menu, w, bar);
  }
  return qbar;
}

}  // namespace fw
