// Edit fields: a line edit or a text area that offers every key to the game's KeyDown first,
// keeps to its length limit counted in characters, and is cheap to type into while unseen.
#include "framework/controls/EditField.h"

#include <QFont>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/controls/ControlPrivate.h"
#include "framework/controls/EditWidgets.h"
#include "framework/controls/TextEditWidget.h"
#include "framework/windows/Window.h"

namespace fw {

namespace {

// The key as the game sees it: its text, or the classic control character of a cursor key.
std::string KeyText(const QKeyEvent* e) {
  if (!e->text().isEmpty()) return e->text().toStdString();
  switch (e->key()) {
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Delete: return "\x7f";
    case Qt::Key_Home: return "\x01";
    case Qt::Key_End: return "\x04";
    case Qt::Key_PageUp: return "\x0b";
    case Qt::Key_PageDown: return "\x0c";
    default: return {};
  }
}

// A text field laid wholly outside its window still takes keys (a game's hidden typing field),
// but nobody sees its text: it lays each change out as one unshaped line, which costs far less
// than shaping and wrapping the whole text on every key, asks for no repaints, and grows no
// scroll bar as its line gets long. In view, it is an ordinary field again.
void KeepUnseenFieldCheap(QWidget* w) {
  auto* text = qobject_cast<QPlainTextEdit*>(w);
  if (!text && !qobject_cast<QLineEdit*>(w)) return;
  QWidget* area = w->parentWidget();
  const bool unseen = area && !area->rect().intersects(w->geometry());
  QFont f = w->font();
  const auto strategy = unseen ? QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping)
                               : QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping);
  if (strategy != f.styleStrategy()) {
    f.setStyleStrategy(strategy);
    w->setFont(f);
  }
  if (auto* area = dynamic_cast<TextEditWidget*>(w)) area->setUnseen(unseen);
  if (text) {
    text->setLineWrapMode(unseen ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(unseen ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }
  if (w->updatesEnabled() == unseen) w->setUpdatesEnabled(!unseen);
}

// A line edit's length limit in characters. Qt's own maximum length counts UTF-16 units, so
// it would count an emoji twice and could keep half of one, which reads back as "?".
class CharLimit final : public QValidator {
 public:
  CharLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

  State validate(QString& text, int& pos) const override {
    int excess = detail::ToCodePoints(text, static_cast<int>(text.size())) - limit_;
    if (excess <= 0) return Acceptable;
    // A full field refuses what was just put in before the caret, whole characters only.
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    int cut = pos;
    for (; excess > 0 && cut > 0; --excess)
      cut -= (cut >= 2 && text.at(cut - 1).isLowSurrogate() && text.at(cut - 2).isHighSurrogate()) ? 2 : 1;
    text.remove(cut, pos - cut);
    pos = cut;
    if (excess > 0) {
      text = detail::LeftChars(text, limit_);
      pos = std::min(pos, static_cast<int>(text.size()));
    }
    return Acceptable;
  }

 private:
  int limit_;
};

struct EditImpl final : Control::Impl {
  LineEditWidget* line = nullptr;
  TextEditWidget* text = nullptr;
  int limit = 0;

  void fontOrPlaceChanged() override { KeepUnseenFieldCheap(widget); }
};

QWidget* MakeEditWidget(bool multiline, QWidget* parent) {
  if (multiline) return new TextEditWidget(parent);
  return new LineEditWidget(parent);
}

EditImpl& Edit(const Control& c) { return static_cast<EditImpl&>(ImplOf(c)); }

}  // namespace

namespace detail {

bool OfferKey(EditField* field, const QKeyEvent* e) {
  if (!field || !field->KeyDown) return false;
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;  // editing commands
  const std::string key = KeyText(e);
  if (key.empty()) return false;
  auto handler = field->KeyDown;
  return GuardedResult("EditField.KeyDown", false, [&] { return handler(key); });
}

QString FilterCommit(EditField* field, const QString& commit) {
  if (!field || !field->KeyDown || commit.isEmpty()) return commit;
  QString kept;
  for (uint cp : commit.toUcs4()) {
    const char32_t c = cp;
    const QString ch = QString::fromUcs4(&c, 1);
    auto handler = field->KeyDown;
    if (!GuardedResult("EditField.KeyDown", false, [&] { return handler(ch.toStdString()); }))
      kept += ch;
  }
  return kept;
}

}  // namespace detail

// --- EditField ---------------------------------------------------------------------------------

EditField::EditField(Window* owner, bool multiline, Control* parent)
    : Control(owner, parent, [&] {
        auto impl = std::make_unique<EditImpl>();
        impl->widget = MakeEditWidget(multiline, detail::ParentWidget(owner, parent));
        return std::unique_ptr<Control::Impl>(std::move(impl));
      }()) {
  EditImpl& d = Edit(*this);
  if (multiline) {
    d.text = static_cast<TextEditWidget*>(d.widget.data());
    d.text->field = this;
    d.text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(d.text, &QPlainTextEdit::textChanged, d.text, [this] {
      EditImpl& e = Edit(*this);
      if (e.limit > 0) {  // only then is the whole text read: a list grows a line at a time
        const QString text = e.text->toPlainText();
        if (detail::ToUtf16Index(text, e.limit) < text.size()) {
          const QSignalBlocker block(e.text);
          e.text->setPlainText(detail::LeftChars(text, e.limit));
          e.text->moveCursor(QTextCursor::End);
        }
      }
      detail::RunAction("EditField.TextChange", TextChange);
    });
  } else {
    d.line = static_cast<LineEditWidget*>(d.widget.data());
    d.line->field = this;
    QObject::connect(d.line, &QLineEdit::textChanged, d.line,
                     [this] { detail::RunAction("EditField.TextChange", TextChange); });
  }
}

void EditField::SetText(const std::string& t) {
  EditImpl& d = Edit(*this);
  if (d.line) {
    d.line->setText(detail::ToQ(t));
  } else if (d.text) {
    d.text->clearTail();
    d.text->setPlainText(detail::ToQ(t));
    d.text->moveCursor(QTextCursor::End);
  }
}

void EditField::AppendText(const std::string& t) {
  EditImpl& d = Edit(*this);
  if (t.empty()) return;
  if (d.line) {
    d.line->setText(d.line->text() + detail::ToQ(t));
  } else if (d.text) {
    d.text->syncTail();  // what was typed comes first
    QTextCursor end(d.text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(detail::ToQ(t));
    d.text->moveCursor(QTextCursor::End);
  }
}

std::string EditField::Text() const {
  EditImpl& d = Edit(*this);
  if (d.line) return d.line->text().toStdString();
  if (d.text) return d.text->text();
  return {};
}

void EditField::SetReadOnly(bool r) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setReadOnly(r);
  if (d.text) d.text->setReadOnly(r);
}

bool EditField::ReadOnly() const {
  EditImpl& d = Edit(*this);
  if (d.line) return d.line->isReadOnly();
  if (d.text) return d.text->isReadOnly();
  return true;
}

void EditField::SetFocus() {
  if (ImplOf(*this).widget && !owner().IsClosing()) ImplOf(*this).widget->setFocus(Qt::OtherFocusReason);
}

bool EditField::HasFocus() const {
  QWidget* w = ImplOf(*this).widget;
  if (!w) return false;
  // The focus within its own window, whether or not that window is the active one.
  QWidget* f = w->window()->focusWidget();
  return w->hasFocus() || f == w || (f && w->isAncestorOf(f));
}

void EditField::SetLimitText(int maxChars) {
  EditImpl& d = Edit(*this);
  d.limit = std::max(0, maxChars);
  if (d.text) {
    d.text->syncTail();
    d.text->limit = d.limit;
  }
  if (d.line) {
    const QValidator* old = d.line->validator();
    d.line->setValidator(d.limit > 0 ? new CharLimit(d.limit, d.line) : nullptr);
    delete old;
    const QString text = d.line->text();
    if (d.limit > 0 && detail::ToUtf16Index(text, d.limit) < text.size())
      d.line->setText(detail::LeftChars(text, d.limit));
  }
  if (d.text) {
    const QString text = d.text->toPlainText();
    if (d.limit > 0 && detail::ToUtf16Index(text, d.limit) < text.size())
      d.text->setPlainText(detail::LeftChars(text, d.limit));
  }
}

void EditField::SetPasteLimit(int maxChars) {
  if (TextEditWidget* area = Edit(*this).text) area->pasteLimit = std::max(0, maxChars);
}

int EditField::SelStart() const {
  EditImpl& d = Edit(*this);
  if (d.line) return detail::ToCodePoints(d.line->text(), d.line->cursorPosition());
  if (d.text) {
    d.text->syncTail();
    return detail::ToCodePoints(d.text->toPlainText(), d.text->textCursor().position());
  }
  return 0;
}

void EditField::SetSelStart(int pos) {
  EditImpl& d = Edit(*this);
  pos = std::max(0, pos);
  if (d.line) d.line->setCursorPosition(detail::ToUtf16Index(d.line->text(), pos));
  if (d.text) {
    d.text->syncTail();
    QTextCursor c = d.text->textCursor();
    c.setPosition(detail::ToUtf16Index(d.text->toPlainText(), pos));
    d.text->setTextCursor(c);
    d.text->ensureCursorVisible();
  }
}

void EditField::SetAlignment(Alignment a) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setAlignment(detail::HorizontalAlignment(a) | Qt::AlignVCenter);
  if (d.text) {
    QTextOption opt = d.text->document()->defaultTextOption();
    opt.setAlignment(detail::HorizontalAlignment(a));
    d.text->document()->setDefaultTextOption(opt);
  }
}

void EditField::SetBorder(bool on) {
  EditImpl& d = Edit(*this);
  if (d.line) d.line->setFrame(on);
  if (d.text) d.text->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

}  // namespace fw
