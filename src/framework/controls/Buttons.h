#pragma once
// Buttons: push buttons, bevel buttons, radio buttons and check boxes.
#include <functional>
#include <string>

#include "framework/controls/Control.h"

namespace fw {

class Picture;

class PushButton : public Control {
 public:
  explicit PushButton(Window* owner, Control* parent = nullptr);
  void SetCaption(const std::string& c);
  std::string Caption() const;
  // The default button answers Return pressed anywhere in its window.
  void SetDefault(bool d);
  std::function<void()> Action;
};

class BevelButton : public Control {
 public:
  explicit BevelButton(Window* owner, Control* parent = nullptr);
  void SetCaption(const std::string& c);
  std::string Caption() const;
  void SetIcon(const Picture* p);
  std::function<void()> Action;
};

class RadioButton : public Control {
 public:
  // Radio buttons with the same parent are exclusive.
  explicit RadioButton(Window* owner, Control* parent = nullptr);
  void SetCaption(const std::string& c);
  std::string Caption() const;
  bool Value() const;
  void SetValue(bool v);  // does not run Action
  std::function<void()> Action;  // runs when the user selects the button
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Window* owner, Control* parent = nullptr);
  void SetCaption(const std::string& c);
  std::string Caption() const;
  bool Value() const;
  void SetValue(bool v);  // does not run Action
  std::function<void()> Action;  // runs when the user toggles the box
};

}  // namespace fw
