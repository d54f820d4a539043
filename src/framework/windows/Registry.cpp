// The framework's hold on every window: the registry of windows and their implicit instances,
// which are open, the order in which they came to the front, and closing or destroying them all.
#include "framework/windows/Registry.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "framework/app/Dispatch.h"
#include "framework/app/SafePoints.h"
#include "framework/platform/Platform.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

namespace {

struct Entry {
  Window* window;
  std::type_index type = typeid(void);
  bool owned = false;  // created by Implicit<T>(): the framework destroys it after Close
  bool open = true;    // until Close has run Event_Close
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> r;
  return r;
}

// Windows by the order in which they came to the front, frontmost last.
std::vector<Window*>& ZOrder() {
  static std::vector<Window*> z;
  return z;
}

Entry* FindEntry(const Window* w) {
  for (Entry& e : Registry())
    if (e.window == w) return &e;
  return nullptr;
}

}  // namespace

namespace detail {

void Register(Window* w) { Registry().push_back(Entry{w}); }

void Unregister(Window* w) {
  std::erase_if(Registry(), [w](const Entry& e) { return e.window == w; });
  std::erase(ZOrder(), w);
}

bool MarkClosed(Window* w) {
  std::erase(ZOrder(), w);
  bool owned = false;
  if (Entry* e = FindEntry(w)) {
    e->open = false;
    owned = e->owned;
  }
  return owned;
}

Window* FindOpen(std::type_index type) {
  // A window counts as open from its registration until its close handler has run, so an
  // accessor called from Event_Open or Event_Close finds this window, not a new one.
  for (const Entry& e : Registry())
    if (e.owned && e.open && e.type == type) return e.window;
  return nullptr;
}

void OpenImplicit(std::type_index type, Window* w) {
  if (Entry* e = FindEntry(w)) {
    e->type = type;
    e->owned = true;
  }
  platform::Current().WindowOpening(*w);
  Guarded("Window.Event_Open", [w] { w->Event_Open(); });
  if (!w->IsClosing()) w->Show();
}

void MoveToFront(Window* w) {
  auto& z = ZOrder();
  std::erase(z, w);
  if (FindEntry(w) && !w->IsClosing()) z.push_back(w);
}

void ProgramMenuBarChanged(MenuBar* bar) {
  for (const Entry& e : Registry())
    if (!e.window->GetMenuBar()) ImplOf(*e.window).showMenuBar(bar);
}

void CloseAllWindows() {
  // A close handler may open another window; a few passes close those too.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<Window*> open = OpenWindows();
    if (open.empty()) return;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (FindEntry(*it)) (*it)->Close();
  }
}

void DestroyAllWindows() {
  FlushGraveyardNow();
  std::vector<Window*> owned;
  for (const Entry& e : Registry())
    if (e.owned) owned.push_back(e.window);
  for (Window* w : owned) delete w;
}

}  // namespace detail

std::vector<Window*> OpenWindows() {
  std::vector<Window*> out;
  for (const Entry& e : Registry())
    if (e.open && !e.window->IsClosing()) out.push_back(e.window);
  return out;
}

Window* ActiveWindow() {
  const auto& z = ZOrder();
  for (auto it = z.rbegin(); it != z.rend(); ++it)
    if (!(*it)->IsClosing() && (*it)->Visible()) return *it;
  return nullptr;
}

}  // namespace fw
