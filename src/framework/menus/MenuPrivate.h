#pragma once
// Menus at work: the Qt menu bar that shows the model in a window, the enable pass, and the
// dispatch of a chosen item to its handlers. Private to the framework.
#include <QString>

#include <string>

#include "framework/menus/Menu.h"

class QMenuBar;
class QWidget;

namespace fw {

class Window;

// Builds the Qt menu bar of a window from the model; menus run the enable pass when shown.
QMenuBar* BuildMenuBar(Window* w, MenuBar* bar, QWidget* parent);

namespace detail {
// The menu handlers a window or the application has added, as the enable pass and a chosen
// item ask them.
struct MenuHandlers {
  template <class Owner>
  static bool Has(const Owner& owner, const std::string& itemName) {
    auto it = owner.handlers_.find(itemName);
    return it != owner.handlers_.end() && it->second;
  }
  // Runs the item's handler; false when there is none or it did not handle the item.
  template <class Owner>
  static bool Handle(Owner& owner, const std::string& itemName) {
    auto it = owner.handlers_.find(itemName);
    if (it == owner.handlers_.end() || !it->second) return false;
    auto handler = it->second;  // a handler may replace itself
    return handler();
  }
};

// Runs the enable pass on `bar` for window `w` (may be null), then the window's and the
// application's Event_EnableMenuItems.
void EnableMenuItems(Window* w, MenuBar* bar);
// Runs the handlers of a chosen item (window first, then application; Quit items quit).
void ChooseItem(Window* w, MenuItem* item);
// A chosen item as the user chooses it: enable pass, then the handlers if it is enabled.
// Returns false when the item is disabled, or held back while a wait pumps events.
bool ChooseFromMenu(Window* w, MenuBar* bar, MenuItem* item);
// Keyboard shortcut text ("Cmd+Q") in Qt's portable form ("Ctrl+Q").
QString ShortcutText(const std::string& s);
}  // namespace detail

}  // namespace fw
