// What X11 window managers read as a window's name. Qt publishes a window without a title
// under the application's name (_NET_WM_NAME) while WM_NAME stays empty, so a window manager
// shows one or the other. A window whose title is empty shows no name at all: both
// properties are emptied here. WM_CLASS, which Qt sets, still names the program.
#include <QGuiApplication>
#include <QWidget>

#include <cstring>

#include "framework/windows/WindowPrivate.h"

#ifdef TANDREL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace fw::detail {

#ifdef TANDREL_HAVE_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace
#endif

void PublishEmptyTitle(QWidget* top) {
#ifdef TANDREL_HAVE_XCB
  if (!top || !top->windowTitle().isEmpty() || !top->internalWinId()) return;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  static const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
  static const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  const auto window = static_cast<xcb_window_t>(top->internalWinId());
  if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, 0, "");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  xcb_flush(c);
#else
  (void)top;
#endif
}

}  // namespace fw::detail
