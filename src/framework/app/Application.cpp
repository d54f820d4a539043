// The application object: menu handlers, the program's menu bar, and quitting.
#include "framework/app/Application.h"

#include <QCoreApplication>

#include <functional>
#include <string>
#include <utility>

#include "framework/app/RunLoop.h"
#include "framework/windows/Registry.h"

namespace fw {

namespace {

Application* g_app = nullptr;

}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
  if (g_app != this) return;
  g_app = nullptr;
  // The bar may go with the application: no window may keep showing it.
  if (menuBar_) detail::ProgramMenuBarChanged(nullptr);
}

Application* TheApplication() { return g_app; }

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
  handlers_[itemName] = std::move(handler);
}

void Application::SetMenuBar(MenuBar* bar) {
  if (bar == menuBar_) return;
  menuBar_ = bar;
  if (g_app == this) detail::ProgramMenuBarChanged(bar);
}

void Application::Quit(int exitCode) {
  quitting_ = true;
  exitCode_ = exitCode;
  detail::CloseAllWindows();
  detail::ExitLoop(exitCode);
}

FolderItem Application::ExecutableFile() const {
  if (!QCoreApplication::instance()) return FolderItem();
  return FolderItem(QCoreApplication::applicationFilePath().toStdString());
}

namespace detail {

void QuitProgram(int code) {
  if (g_app) {
    g_app->Quit(code);
  } else {
    CloseAllWindows();
    ExitLoop(code);
  }
}

}  // namespace detail
}  // namespace fw
