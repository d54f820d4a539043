#pragma once
// Windows. Each window class has one implicit instance, reached through Implicit<T>():
// it returns the open instance or creates and opens a new one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/Color.h"

namespace fw {

class Graphics;
class MenuBar;
class Picture;

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Show();
  void Hide();
  bool Visible() const;
  // Runs Event_Close, then destroys the window with its controls and timers once the
  // current handler has returned. Timers stop first. A second call does nothing.
  void Close();
  bool IsClosing() const { return closing_; }

  void SetTitle(const std::string& title);
  std::string Title() const;
  // Size of the content area (the menu bar, if any, is added above it).
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;
  void SetMinSize(int width, int height);
  void SetMaxSize(int width, int height);
  // Size, minimum and maximum all the same: the window cannot be resized.
  void SetFixedSize(int width, int height);
  void SetBackColor(Color c);
  void SetBackdrop(const Picture* picture);  // nullptr shows no picture
  // The window's own menu bar; without one (nullptr) it shows the application's, so the
  // program's menus and their shortcuts work in every window.
  void SetMenuBar(MenuBar* bar);
  MenuBar* GetMenuBar() const { return menuBar_; }
  // The menu bar the window shows: its own, else the application's (nullptr: none).
  MenuBar* ShownMenuBar() const;
  // Decorations the window manager is asked for.
  void SetCloseBox(bool on);
  void SetMinimizeBox(bool on);
  // The window's own drawing surface (used for measuring text).
  Graphics& GetGraphics();

  // Menu handlers of this window, asked before the application's while it is active.
  void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
  bool HandleMenu(const std::string& itemName);
  bool HasMenuHandler(const std::string& itemName) const;

  // Called by the framework.
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_EnableMenuItems() {}
  // A close request from the window manager (title-bar close, Alt+F4). The default closes
  // the window; windows without a close box override it.
  virtual void Event_CloseRequest() { Close(); }

  struct Impl;  // the framework's state behind the window

 private:
  friend Impl& ImplOf(const Window& w);

  std::unique_ptr<Impl> d_;
  MenuBar* menuBar_ = nullptr;
  std::map<std::string, std::function<bool()>> handlers_;
  bool closing_ = false;
};

namespace detail {
Window* FindOpen(std::type_index type);
// Registers a new window as the implicit instance of its class (so it counts as open before
// its Event_Open runs), runs Event_Open and shows it unless it closed meanwhile.
void OpenImplicit(std::type_index type, Window* w);
}  // namespace detail

// The one open instance of T, or a new one that is created, registered and opened.
template <class T>
T& Implicit() {
  if (Window* w = detail::FindOpen(typeid(T))) return static_cast<T&>(*w);
  T* w = new T();
  detail::OpenImplicit(typeid(T), w);
  return *w;
}

// The open instance of T, or nullptr; never creates one.
template <class T>
T* FindOpen() {
  return static_cast<T*>(detail::FindOpen(typeid(T)));
}

// Every window that is open and not closing, oldest first.
std::vector<Window*> OpenWindows();
// The window the user works in (the frontmost visible one), or nullptr.
Window* ActiveWindow();

}  // namespace fw
