// The menu model, the enable pass and the dispatch of a chosen item to the handlers.
#include "framework/menus/Menu.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>

#include "framework/app/Application.h"
#include "framework/app/Dispatch.h"
#include "framework/app/RunLoop.h"
#include "framework/app/SafePoints.h"
#include "framework/menus/MenuPrivate.h"
#include "framework/qt/Convert.h"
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
    item.SetEnabled(item.kind() == MenuItem::Kind::Quit || (w && MenuHandlers::Has(*w, name)) ||
                    (app && MenuHandlers::Has(*app, name)));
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
    if (w && !w->IsClosing() && MenuHandlers::Handle(*w, name)) return;
    Application* app = TheApplication();
    if (app && MenuHandlers::Handle(*app, name)) return;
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
}  // namespace fw
