#pragma once
// Static texts: captions and labels.
#include <string>

#include "framework/controls/Control.h"

namespace fw {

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

}  // namespace fw
