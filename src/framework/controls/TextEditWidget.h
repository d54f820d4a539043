#pragma once
// The widget of a multi-line edit field (a text area): pastes that take plain text only and are
// cut to fit, and the typing tail of a field nobody sees. Private to the framework.
#include <QPlainTextEdit>
#include <QString>

#include <optional>
#include <string>

#include "framework/controls/EditWidgets.h"

class QMimeData;

namespace fw {

// Qt's own paste into a text area crashes when the clipboard offers no formats at all, as an
// X11 clipboard that no program owns does. Every paste, drop and middle-click reaches the
// area through insertFromMimeData, so it takes plain text only and inserts it itself.
//
// A text area laid outside its window (a game's hidden typing field) is typed into on every
// key, and Qt's editing of its document costs far more than the key itself. While nobody sees
// it, plain characters typed at its end are kept in `tail` and reach the document in one go
// as soon as anything else needs the document: another key, a paste, a mouse or focus event,
// an input method's question, a caret change, or the area coming into view.
class TextEditWidget final : public EditWidget<QPlainTextEdit> {
 public:
  explicit TextEditWidget(QWidget* parent);
  int limit = 0;       // the field's length limit in characters, 0 for none
  int pasteLimit = 0;  // the most a paste may leave in the field, 0 for no cut

  // What the area holds, as toPlainText() would give it with the tail in the document.
  std::string text() const {
    if (!documentText_) documentText_ = toPlainText().toStdString();
    return *documentText_ + tailText_;
  }
  // Moves the typed tail into the document, as typing it there would have.
  void syncTail();
  void setUnseen(bool unseen) {
    if (!unseen) syncTail();
    unseen_ = unseen;
  }
  void clearTail() {
    tail_.clear();
    tailText_.clear();
  }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Keeps a key in the tail when it only adds printable characters at the end of an unseen,
  // editable area; anything else takes Qt's own way.
  bool typeUnseen(const QKeyEvent* e);

  // What of a paste fits under the paste limit, in place of the selection. A paste is cut
  // rather than taken whole because each edit of a line lays the whole line out again, in
  // time that grows with the square of a run without spaces: a long pasted line made every
  // later key in the area take seconds.
  QString fitPaste(const QString& pasted) const;

  QString tail_;
  std::string tailText_;  // the tail as text() gives it
  mutable std::optional<std::string> documentText_;
  bool unseen_ = false;
};

}  // namespace fw
