// Buttons: push buttons and bevel buttons that run their action on a click, radio buttons
// exclusive among their siblings, and check boxes.
#include "framework/controls/Buttons.h"

#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>

#include "framework/controls/ControlPrivate.h"
#include "framework/drawing/PicturePrivate.h"
#include "framework/platform/Platform.h"
#include "framework/qt/Convert.h"
#include "framework/windows/WindowPrivate.h"

namespace fw {

namespace {

QAbstractButton* Button(const Control& c) { return static_cast<QAbstractButton*>(ImplOf(c).widget.data()); }

void SetCaptionOf(const Control& c, const std::string& caption) {
  if (auto* b = Button(c)) b->setText(detail::ToQ(caption));
}
std::string CaptionOf(const Control& c) {
  auto* b = Button(c);
  return b ? b->text().toStdString() : std::string();
}
bool CheckedOf(const Control& c) {
  auto* b = Button(c);
  return b && b->isChecked();
}
// The widget of a push button or bevel button: Return pushes only the window's default.
std::unique_ptr<Control::Impl> ClickableButton(Window* owner, Control* parent) {
  auto* b = new QPushButton(detail::ParentWidget(owner, parent));
  b->setAutoDefault(false);
  return detail::WithWidget(b);
}
// A click runs the control's action (a member of the control, so it lives as long).
void OnClick(const Control& c, const char* where, const std::function<void()>& action) {
  QAbstractButton* b = Button(c);
  QObject::connect(b, &QAbstractButton::clicked, b, [where, &action] {
    detail::PlayerActed();
    detail::RunAction(where, action);
  });
}

// Radio buttons with the same parent widget are exclusive. Qt's own auto-exclusive groups
// also reach into child widgets (a group box's buttons) and refuse to clear the selection,
// so the group is kept here.
class RadioWidget final : public QRadioButton {
 public:
  explicit RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }
  void select() {
    setChecked(true);
    for (auto* other : parentWidget()->findChildren<RadioWidget*>(Qt::FindDirectChildrenOnly))
      if (other != this) other->setChecked(false);
  }

 protected:
  void nextCheckState() override {
    if (!isChecked()) select();  // a click never clears a radio button
  }
  // The whole area the layout gives the button takes the click, not only dot and caption:
  // a click beside a short caption must not go unanswered.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CheckWidget final : public QCheckBox {
 public:
  explicit CheckWidget(QWidget* parent) : QCheckBox(parent) {}

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

PushButton::PushButton(Window* owner, Control* parent) : Control(owner, parent, ClickableButton(owner, parent)) {
  OnClick(*this, "PushButton.Action", Action);
}

void PushButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string PushButton::Caption() const { return CaptionOf(*this); }

void PushButton::SetDefault(bool d) {
  Window::Impl& w = ImplOf(owner());
  if (d) {
    w.defaultButton = this;
  } else if (w.defaultButton == this) {
    w.defaultButton = nullptr;
  }
  if (auto* b = static_cast<QPushButton*>(Button(*this))) b->setDefault(d);
}

BevelButton::BevelButton(Window* owner, Control* parent) : Control(owner, parent, ClickableButton(owner, parent)) {
  // Bevel buttons never take the keyboard focus: Tab must not land on one, where Space
  // would push it.
  Button(*this)->setFocusPolicy(Qt::NoFocus);
  OnClick(*this, "BevelButton.Action", Action);
}

void BevelButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string BevelButton::Caption() const { return CaptionOf(*this); }

void BevelButton::SetIcon(const Picture* p) {
  auto* b = Button(*this);
  if (!b) return;
  if (!p) {
    b->setIcon(QIcon());
    return;
  }
  b->setIcon(QIcon(QPixmap::fromImage(ImplOf(*p).image)));
  b->setIconSize(ImplOf(*p).image.size());
}

RadioButton::RadioButton(Window* owner, Control* parent)
    : Control(owner, parent, detail::WithWidget(new RadioWidget(detail::ParentWidget(owner, parent)))) {
  auto* b = Button(*this);
  QObject::connect(b, &QAbstractButton::clicked, b, [this](bool checked) {
    detail::PlayerActed();
    if (checked) detail::RunAction("RadioButton.Action", Action);
  });
}

void RadioButton::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string RadioButton::Caption() const { return CaptionOf(*this); }

bool RadioButton::Value() const { return CheckedOf(*this); }

void RadioButton::SetValue(bool v) {
  auto* b = static_cast<RadioWidget*>(Button(*this));
  if (!b) return;
  if (v) {
    b->select();
  } else {
    b->setChecked(false);
  }
}

CheckBox::CheckBox(Window* owner, Control* parent)
    : Control(owner, parent, detail::WithWidget(new CheckWidget(detail::ParentWidget(owner, parent)))) {
  OnClick(*this, "CheckBox.Action", Action);
}

void CheckBox::SetCaption(const std::string& c) { SetCaptionOf(*this, c); }
std::string CheckBox::Caption() const { return CaptionOf(*this); }

bool CheckBox::Value() const { return CheckedOf(*this); }

void CheckBox::SetValue(bool v) {
  if (auto* b = Button(*this)) b->setChecked(v);
}

namespace detail {

void PlayerActed() { platform::Current().AudioOutput().Attend(); }

void ClickButton(const Control& button) {
  if (Reachable(button)) Button(button)->click();
}

}  // namespace detail
}  // namespace fw
