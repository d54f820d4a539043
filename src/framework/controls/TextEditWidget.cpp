// The text area's widget: plain-text pastes cut to fit, and the typing tail of a hidden field.
#include "framework/controls/TextEditWidget.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <climits>
#include <utility>

#include "framework/controls/ControlPrivate.h"
#include "framework/controls/EditField.h"

namespace fw {

// Both document signals drop the cached text, so text() converts the document again on its next
// call; typing into the tail never touches the document, so the cache stays valid.
TextEditWidget::TextEditWidget(QWidget* parent) : EditWidget(parent) {
  // The game reads the text several times a tick; it is made again only after a change.
  const auto changed = [this] { documentText_.reset(); };
  connect(document(), &QTextDocument::contentsChange, this, changed);
  connect(document(), &QTextDocument::contentsChanged, this, changed);
}

// tailText_ is cleared and tail_ is emptied before the insert, so an event that arrives during the
// insert and calls syncTail again finds an empty tail and returns.
void TextEditWidget::syncTail() {
  if (tail_.isEmpty()) return;
  tailText_.clear();
  const QString t = std::exchange(tail_, QString());
  const QSignalBlocker block(this);  // TextChange ran as each key was typed
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  c.insertText(t);
  // The visible caret is moved after the inserted text, where it would be had the keys been typed
  // into the document.
  moveCursor(QTextCursor::End);
}

// Every event except key, shortcut-override and timer events flushes the tail first, so mouse,
// focus, paint and input-method handling see the whole text; keys are left to keyPressEvent, which
// flushes only when a key cannot join the tail.
bool TextEditWidget::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:  // keyPressEvent decides
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Timer:  // the caret's blink
      break;
    default:
      syncTail();
  }
  return EditWidget::event(e);
}

// Order matters: the field's own key handling gets the first chance, then the tail, and only then
// Qt's editing after a flush. A key kept in the tail leaves the document untouched, so TextChange
// is run directly here.
void TextEditWidget::keyPressEvent(QKeyEvent* e) {
  if (detail::OfferKey(field, e)) {
    e->accept();
    return;
  }
  if (typeUnseen(e)) {
    e->accept();
    if (field) detail::RunAction("EditField.TextChange", field->TextChange);
    return;
  }
  syncTail();
  QPlainTextEdit::keyPressEvent(e);
}

QVariant TextEditWidget::inputMethodQuery(Qt::InputMethodQuery q) const {
  // The override is const in Qt, but answering needs the tail in the document.
  const_cast<TextEditWidget*>(this)->syncTail();
  return QPlainTextEdit::inputMethodQuery(q);
}

void TextEditWidget::insertFromMimeData(const QMimeData* source) {
  // Null or text-less data is ignored, and rich text is never inserted.
  if (source && source->hasText()) insertPlainText(fitPaste(source->text()));
}

bool TextEditWidget::typeUnseen(const QKeyEvent* e) {
  if (!unseen_ || isReadOnly() || overwriteMode()) return false;
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = e->text();
  if (typed.isEmpty()) return false;
  const QList<uint> chars = typed.toUcs4();
  for (uint c : chars)
    if (!QChar::isPrint(c)) return false;
  // A tail exists only while the caret stood at the end with no selection, so the cursor is
  // checked only for the first key of a tail.
  if (tail_.isEmpty()) {
    const QTextCursor c = textCursor();
    if (c.hasSelection() || !c.atEnd()) return false;
  }
  // Counts code points of document, tail and new key: with limit 10, 8 in the document, 1 in the
  // tail and 2 typed, 11 > 10, so the key goes Qt's way.
  if (limit > 0 && detail::ToCodePoints(toPlainText(), INT_MAX) + detail::ToCodePoints(tail_, INT_MAX) +
                           static_cast<int>(chars.size()) > limit)
    return false;
  tail_ += typed;
  tailText_ += QString(typed).replace(QChar::Nbsp, u' ').toStdString();  // as toPlainText() has it
  return true;
}

// Room is the limit minus what stays outside the selection: pasteLimit 100, 90 code points in the
// document, 20 selected gives 100 - 70 = 30, so the paste is cut to 30. No room yields an empty
// paste.
QString TextEditWidget::fitPaste(const QString& pasted) const {
  if (pasteLimit <= 0) return pasted;
  const QString all = toPlainText();  // positions as the document's
  const QTextCursor c = textCursor();
  const int selected =
      detail::ToCodePoints(all.mid(c.selectionStart(), c.selectionEnd() - c.selectionStart()), INT_MAX);
  const int room = pasteLimit - (detail::ToCodePoints(all, INT_MAX) - selected);
  return room > 0 ? detail::LeftChars(pasted, room) : QString();
}

}  // namespace fw
