#pragma once
// Edit fields: one-line fields and multi-line text areas that the user types into.
#include <functional>
#include <string>

#include "framework/controls/Control.h"

namespace fw {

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

}  // namespace fw
