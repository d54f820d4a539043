/*
 * Sets up the link's mouse handling at construction. Layout, which the owner calls afterwards,
 * names, places and styles the caption at the canvas's own bounds, so the whole link rectangle
 * reacts to the pointer.
 */
#include "help/LinkLabel.h"

LinkLabel::LinkLabel(fw::Window* owner) : fw::Canvas(owner), caption(owner, this) {
  // Claiming the press is what delivers the matching release to MouseUp.
  MouseDown = [](int, int) { return true; };
  MouseEnter = [this] { SetMouseCursor(fw::Cursor::PointingHand); };
  // Leaving always sets the arrow, not whatever cursor was showing before entry.
  MouseExit = [this] { SetMouseCursor(fw::Cursor::Arrow); };
}

void LinkLabel::Layout(const std::string& name, int left, int top, int width, int height,
                       const std::string& text, fw::Color color, fw::Alignment alignment) {
  SetName(name);
  SetBounds(left, top, width, height);
  caption.SetName(name + ".caption");
  caption.SetBounds(left, top, width, height);
  caption.SetText(text);
  caption.SetTextColor(color);
  caption.SetUnderline(true);
  caption.SetAlignment(alignment);
  caption.SetMultiline(false);
}
