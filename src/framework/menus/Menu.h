#pragma once
// The menu model: one tree of items, shown on every window that sets it as its menu bar.
#include <memory>
#include <string>
#include <vector>

namespace fw {

class MenuItem {
 public:
  // The kind tells the framework what an item means without a handler of its own:
  // Quit quits the application; the others are ordinary items.
  enum class Kind { Normal, Quit, Preferences, AppleMenu };

  explicit MenuItem(Kind kind = Kind::Normal);
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  Kind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }
  // "Cmd+Q" style; Cmd maps to Ctrl.
  const std::string& KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(const std::string& s) { shortcut_ = s; }
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool b) { autoEnable_ = b; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool b) { enabled_ = b; }

  void Append(std::unique_ptr<MenuItem> child);
  int Count() const { return static_cast<int>(children_.size()); }
  MenuItem* Item(int i) const { return children_.at(static_cast<std::size_t>(i)).get(); }
  // Depth-first lookup by Name below this item; nullptr when absent.
  MenuItem* Child(const std::string& name) const;

 private:
  Kind kind_;
  std::string name_, text_, shortcut_;
  bool autoEnable_ = true;
  bool enabled_ = true;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

// A menu bar is a menu item whose children are the menus.
class MenuBar : public MenuItem {
 public:
  MenuBar() = default;
};

}  // namespace fw
