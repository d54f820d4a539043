#pragma once
// The application object and the program's run.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/Files.h"

namespace fw {

class MenuBar;
class Window;
namespace platform {
class Platform;
}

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

 private:
  friend void ForgetQuit(Application& app);  // a test's fresh start


  MenuBar* menuBar_ = nullptr;
  std::map<std::string, std::function<bool()>> handlers_;
  bool quitting_ = false;
  int exitCode_ = 0;
};

// The registered application object (nullptr before one exists).
Application* TheApplication();

// The Qt run-time. Create one before any window: real windows, timers on the event loop,
// sound, the real folders.
class Runtime {
 public:
  Runtime(int& argc, char** argv);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // The program's name as people read it: task bars find it in every window's class
  // (WM_CLASS), so call it before the first window exists.
  static void SetApplicationName(const std::string& name);

 protected:
  // The run-time on another platform than the live one (the test support library's headless
  // world).
  Runtime(int& argc, char** argv, std::unique_ptr<platform::Platform> platform);

 private:
  void start(int& argc, char** argv, std::unique_ptr<platform::Platform> platform);
  struct Impl;
  Impl* d_;
};

// Runs the program: app.Event_Open(), then openDefaultWindow() unless the application is
// quitting, then the event loop until Quit. Returns the exit status. (In the headless test
// world the test's scripted loop stands in for the event loop.)
int Run(Application& app, const std::function<void()>& openDefaultWindow);

}  // namespace fw
