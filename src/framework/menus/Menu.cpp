// The menu model, its Qt menu bars (one per window that shows the bar), the enable pass and
// the dispatch of a chosen item to the handlers.
#include "framework/menus/Menu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Application.h"
#include "framework/detail/Internal.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"
#include "framework/windows/Window.h"

namespace fw {

// --- model ------------------------------------------------------------------------------------

MenuItem::MenuItem(Kind kind) : kind_(kind) {}
MenuItem::~MenuItem() = default;

void MenuItem::Append(std::unique_ptr<MenuItem> child) {
  if (child) children_.push_back(std::move(child));
}

MenuItem* MenuItem::Child(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->Name() == name) return c.get();
    if (MenuItem* found = c->Child(name)) return found;
  }
  return nullptr;
}

namespace detail {

QString ShortcutText(const std::string& s) {
  QString q = ToQ(s).trimmed();
  // The game writes shortcuts for another platform: its command key is our Ctrl key.
  q.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
  q.replace(QStringLiteral("Command+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
  q.replace(QStringLiteral("Option+"), QStringLiteral("Alt+"), Qt::CaseInsensitive);
  return q;
}

namespace {

void AutoEnable(MenuItem& menu, Window* w, Application* app) {
  for (int i = 0; i < menu.Count(); ++i) {
    MenuItem& item = *menu.Item(i);
    if (item.Count() > 0) {
      AutoEnable(item, w, app);
      if (item.AutoEnable()) item.SetEnabled(true);
      continue;
    }
    if (!item.AutoEnable()) continue;
    const std::string& name = item.Name();
    item.SetEnabled(item.kind() == MenuItem::Kind::Quit || (w && w->HasMenuHandler(name)) ||
                    (app && app->HasMenuHandler(name)));
  }
}

}  // namespace

void EnableMenuItems(Window* w, MenuBar* bar) {
  if (!bar) return;
  Application* app = TheApplication();
  AutoEnable(*bar, w, app);
  if (w && !w->IsClosing()) Guarded("Window.Event_EnableMenuItems", [w] { w->Event_EnableMenuItems(); });
  if (app) Guarded("Application.Event_EnableMenuItems", [app] { app->Event_EnableMenuItems(); });
}

void ChooseItem(Window* w, MenuItem* item) {
  const std::string name = item->Name();
  const bool quitKind = item->kind() == MenuItem::Kind::Quit;
  Guarded("menu handler", [&] {
    if (w && !w->IsClosing() && w->HandleMenu(name)) return;
    Application* app = TheApplication();
    if (app && app->HandleMenu(name)) return;
    if (quitKind) QuitProgram(0);
  });
}

// The one path of a chosen item, from a menu, a shortcut or a test: enable pass, then the
// handlers when the item is enabled. Held back while a wait pumps events.
bool ChooseFromMenu(Window* w, MenuBar* bar, MenuItem* item) {
  if (!item || InsidePump() || (w && w->IsClosing())) return false;
  EnableMenuItems(w, bar);
  if (!item->Enabled()) return false;
  ChooseItem(w, item);
  return true;
}

}  // namespace detail

// --- Qt menu bars -----------------------------------------------------------------------------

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
