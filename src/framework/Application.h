#pragma once
// The application object and the program's run.
#include <functional>
#include <map>
#include <string>

#include "framework/Files.h"

namespace fw {

class MenuBar;
class Window;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs once, before the default window opens.
  virtual void Event_Open() {}
  // Runs whenever a menu is about to show (after AutoEnable has been applied), after the
  // active window's own pass.
  virtual void Event_EnableMenuItems() {}

  // Menu handlers by item name; a handler returns true when it handled the item. The
  // active window's handler is asked first, then the application's.
  void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const std::string& itemName) const;
  bool HandleMenu(const std::string& itemName);

  // The program's menu bar: every window without a menu bar of its own shows it.
  void SetMenuBar(MenuBar* bar);
  MenuBar* GetMenuBar() const { return menuBar_; }

  // Closes every window (each runs its close handler) and ends the event loop; before the
  // event loop runs, Run() returns without entering it.
  void Quit(int exitCode = 0);
  bool IsQuitting() const { return quitting_; }
  int ExitCode() const { return exitCode_; }

  FolderItem ExecutableFile() const;

  // Framework internals: forgets a Quit (the test backend's Reset).
  void resetQuit() {
    quitting_ = false;
    exitCode_ = 0;
  }

 private:
  MenuBar* menuBar_ = nullptr;
  std::map<std::string, std::function<bool()>> handlers_;
  bool quitting_ = false;
  int exitCode_ = 0;
};

// The registered application object (nullptr before one exists).
Application* TheApplication();

// The Qt run-time. Create one before any window; Live shows real windows, Headless is the
// test backend (offscreen widgets, manual clock, recorders).
class Runtime {
 public:
  enum class Backend { Live, Headless };
  Runtime(int& argc, char** argv, Backend backend);
  ~Runtime();
  static Backend backend();
  // The program's name as people read it: task bars find it in every window's class
  // (WM_CLASS), so call it before the first window exists.
  static void SetApplicationName(const std::string& name);
  static bool headless() { return backend() == Backend::Headless; }

 private:
  struct Impl;
  Impl* d_;
};

// Runs the program: app.Event_Open(), then openDefaultWindow() unless the application is
// quitting, then the event loop until Quit. Returns the exit status. Headless, it does not
// enter an event loop; it returns after opening the default window.
int Run(Application& app, const std::function<void()>& openDefaultWindow);

}  // namespace fw
