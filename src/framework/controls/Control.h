#pragma once
// The base of every control. Positions are always given in the window's coordinates, also for a
// control that has a parent control (a label inside a canvas, a radio button inside a group box).
#include <memory>
#include <string>

#include "framework/drawing/Color.h"

namespace fw {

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

}  // namespace fw
