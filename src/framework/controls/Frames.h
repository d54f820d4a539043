#pragma once
// Controls that frame others: the group box and the rounded rectangle.
#include <string>

#include "framework/controls/Control.h"
#include "framework/drawing/Color.h"

namespace fw {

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

}  // namespace fw
