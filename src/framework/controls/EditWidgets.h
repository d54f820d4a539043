#pragma once
// What the widgets of edit fields share: keys offered to the game first, and counting in
// characters. Private to the framework.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace fw {

class EditField;

namespace detail {

// True when the field's KeyDown swallowed the key.
bool OfferKey(EditField* field, const QKeyEvent* e);
// Text committed by an input method goes through KeyDown character by character; what it
// does not swallow is kept.
QString FilterCommit(EditField* field, const QString& commit);

// Positions and lengths count characters (code points); Qt counts UTF-16 units, two for a
// character beyond the Basic Multilingual Plane.
inline bool PairAt(const QString& text, int i) {
  return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}
inline int ToUtf16Index(const QString& text, int codePoints) {
  int i = 0;
  for (int n = 0; n < codePoints && i < text.size(); ++n) i += PairAt(text, i) ? 2 : 1;
  return i;
}
inline int ToCodePoints(const QString& text, int utf16) {
  int n = 0;
  for (int i = 0; i < utf16 && i < text.size(); ++n) i += PairAt(text, i) ? 2 : 1;
  return n;
}
inline QString LeftChars(const QString& text, int chars) { return text.left(ToUtf16Index(text, chars)); }

}  // namespace detail

// The field's widget: keys and input-method text go through KeyDown first.
template <class Base>
class EditWidget : public Base {
 public:
  using Base::Base;
  EditField* field = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (detail::OfferKey(field, e)) {
      e->accept();
      return;
    }
    Base::keyPressEvent(e);
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    if (e->commitString().isEmpty()) return Base::inputMethodEvent(e);
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(detail::FilterCommit(field, e->commitString()), e->replacementStart(),
                             e->replacementLength());
    Base::inputMethodEvent(&filtered);
  }
};
using LineEditWidget = EditWidget<QLineEdit>;

}  // namespace fw
