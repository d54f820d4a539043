// Driving controls as a user would: keys typed into a field, clicks on buttons and canvases,
// the mouse coming and going, pastes. Each travels through Qt as the user's would, and only
// where the user could reach the control.
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "framework/Controls.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw::test {

namespace {

// Sends one key press and release as the keyboard would.
void SendKey(QWidget* target, char32_t cp) {
  // A character without a named Qt key keeps Key_unknown, but its text still carries the
  // character, so a field still receives it.
  Qt::Key key = Qt::Key_unknown;
  QString text = QString::fromUcs4(&cp, 1);
  switch (cp) {
    case U'\b': key = Qt::Key_Backspace; break;
    // Both CR and LF become Return with "\r" as text, so a "\n" in typed text acts as Return
    // rather than inserting a line break.
    case U'\r':
    case U'\n':
      key = Qt::Key_Return;
      text = QStringLiteral("\r");
      break;
    case U'\t': key = Qt::Key_Tab; break;
    case 0x1b: key = Qt::Key_Escape; break;
    case 0x7f: key = Qt::Key_Delete; break;
    default:
      // Below 0x100 the key code is the upper-cased character: 'a' (0x61) gives 0x41, which is
      // Qt::Key_A. Characters above 0xFF keep Key_unknown.
      if (cp < 0x100) key = static_cast<Qt::Key>(QChar(static_cast<char16_t>(cp)).toUpper().unicode());
  }
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  if (target) QApplication::sendEvent(target, &release);
}
}  // namespace

// Checked before each character, because a typed character such as Return may close the window or
// delete the field; the rest of the text is then dropped.
void TypeText(EditField& field, const std::string& text) {
  for (uint cp : detail::ToQ(text).toUcs4()) {
    if (!ImplOf(field).widget || field.owner().IsClosing()) return;
    SendKey(ImplOf(field).widget, cp);
  }
}

void PressReturn(EditField& field) {
  if (ImplOf(field).widget && !field.owner().IsClosing()) SendKey(ImplOf(field).widget, U'\r');
}

// Each overload goes through ClickButton, which clicks only when the user could reach the button.
void Push(PushButton& button) { detail::ClickButton(button); }
void Push(BevelButton& button) { detail::ClickButton(button); }
void Push(RadioButton& button) { detail::ClickButton(button); }
void Push(CheckBox& box) { detail::ClickButton(box); }

void Click(Canvas& canvas, int x, int y) {
  if (!detail::Reachable(canvas)) return;
  // Held as a QPointer so the release is skipped when the press's handler has deleted the canvas
  // widget.
  QPointer<QWidget> w = ImplOf(canvas).widget;
  const QPointF local(x, y);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  if (!w) return;
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Unlike Click, only a missing widget or a closing window stops this; a hidden or disabled canvas
// still gets the event.
void Hover(Canvas& canvas, bool inside) {
  QWidget* w = ImplOf(canvas).widget;
  if (!w || canvas.owner().IsClosing()) return;
  if (inside) {
    // The enter event lands at (1,1), just inside the canvas's top-left corner.
    const QPointF local(1, 1);
    QEnterEvent enter(local, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
}

QWidget* WidgetOf(const Control& control) { return ImplOf(control).widget.data(); }

void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(detail::ToQ(text)); }

// An empty QMimeData, which the clipboard takes ownership of, leaves a clipboard that offers no
// format at all, not even empty text.
void SetClipboardWithoutFormats() { QGuiApplication::clipboard()->setMimeData(new QMimeData); }

void PressPaste(EditField& field) {
  QPointer<QWidget> w = ImplOf(field).widget;
  if (!w || field.owner().IsClosing()) return;
  // "\x16" is the control character that Ctrl+V produces, so the event looks like what the
  // keyboard sends.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  // As in Click, the release goes only to a widget that survived the press.
  if (w) QApplication::sendEvent(w, &release);
}

}  // namespace fw::test
