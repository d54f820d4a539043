#pragma once
// Controls. Positions are always given in the window's coordinates, also for a control that
// has a parent control (a label inside a canvas, a radio button inside a group box).
#include <functional>
#include <memory>
#include <string>

#include "framework/Color.h"

namespace fw {

class Graphics;
class Picture;
class Window;

enum class Alignment { Default, Left, Center, Right };
enum class Cursor { Arrow, PointingHand };

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Window& owner() const { return *owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }

  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  bool Visible() const;  // its own setting
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  void SetTextFont(const std::string& font);
  std::string TextFont() const;
  void SetTextSize(int pixels);
  int TextSize() const;
  void SetBold(bool b);
  bool Bold() const;
  void SetUnderline(bool b);
  bool Underline() const;
  void SetTextColor(Color c);
  Color TextColor() const;
  void SetMouseCursor(Cursor c);
  Cursor MouseCursor() const;
  void Refresh();

  struct Impl;  // the framework's state behind the control

 protected:
  Control(Window* owner, Control* parent, std::unique_ptr<Impl> impl);

 private:
  friend Impl& ImplOf(const Control& c);
  Window* owner_;
  std::string name_;
  std::unique_ptr<Impl> d_;
};

class StaticText : public Control {
 public:
  explicit StaticText(Window* owner, Control* parent = nullptr);
  void SetText(const std::string& t);
  std::string Text() const;
  void SetAlignment(Alignment a);
  Alignment TextAlignment() const;
  // Text starts at the top of the label unless it is centred in the label's height.
  void SetVerticallyCentered(bool centered);
  void SetMultiline(bool m);
};

class EditField : public Control {
 public:
  // Multi-line fields are text areas; single-line fields are line edits.
  explicit EditField(Window* owner, bool multiline = false, Control* parent = nullptr);
  void SetText(const std::string& t);
  std::string Text() const;
  // Adds the text at the end, as SetText(Text() + t) would, without handing the field all of
  // its text again: a long list grows by a line at a time.
  void AppendText(const std::string& t);
  void SetReadOnly(bool r);
  bool ReadOnly() const;
  void SetFocus();
  bool HasFocus() const;
  void SetLimitText(int maxChars);  // 0: no limit
  // Multi-line fields: a paste, drop or middle-click insert is cut so that the field then
  // holds at most maxChars characters (0: not cut). Typing and SetText are not cut by it.
  void SetPasteLimit(int maxChars);
  // The caret's position in characters from the start (0 before the first); setting it
  // collapses the selection there and scrolls the field to show it. SetText of a multi-line
  // field leaves the caret at the end.
  int SelStart() const;
  void SetSelStart(int pos);
  void SetAlignment(Alignment a);
  void SetBorder(bool on);
  // Receives each typed key as text before the field does; returning true swallows it.
  std::function<bool(const std::string& key)> KeyDown;
  std::function<void()> TextChange;
};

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

class GroupBox : public Control {
 public:
  explicit GroupBox(Window* owner, Control* parent = nullptr);
  void SetCaption(const std::string& c);
  std::string Caption() const;
};

class RoundRectangle : public Control {
 public:
  explicit RoundRectangle(Window* owner, Control* parent = nullptr);
  void SetFillColor(Color c);
  void SetBorderColor(Color c);
  void SetCornerRadius(int r);
};

// A drawing canvas. Its surface keeps what was drawn between paints; transparent until drawn
// on, so the window's background and backdrop show through.
class Canvas : public Control {
 public:
  explicit Canvas(Window* owner, Control* parent = nullptr);
  void SetBackdrop(const Picture* p);
  Graphics& GetGraphics();
  // MouseDown returns true to receive the MouseUp that follows.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
};

}  // namespace fw
