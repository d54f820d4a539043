#pragma once
// The framework's hold on every window: which windows exist and which are open, the order in
// which they came to the front, and closing or destroying them all. Private to the framework
// (tests ask it through the test support library's header).
#include <vector>

namespace fw {

class MenuBar;
class Window;

// Every window that is open and not closing, oldest first.
std::vector<Window*> OpenWindows();
// The window the user works in (the frontmost visible one), or nullptr.
Window* ActiveWindow();

namespace detail {

// A new window is registered, as not owned by the framework until OpenImplicit; a destroyed
// one leaves the registry and the stacking order.
void Register(Window* w);
void Unregister(Window* w);
// The window has run Event_Close: it no longer counts as open nor stands in the stacking
// order. True when the framework owns it (an implicit instance) and so destroys it.
bool MarkClosed(Window* w);
// The window came to the front.
void MoveToFront(Window* w);
// The application's menu bar is now `bar`: every window without a bar of its own shows it.
void ProgramMenuBarChanged(MenuBar* bar);
// Closes every open window (each runs Event_Close), newest first.
void CloseAllWindows();
// Destroys every window the framework owns, without close handlers (shutdown only).
void DestroyAllWindows();

}  // namespace detail
}  // namespace fw
