// Fonts as the framework makes them, and texts laid out as one plain line.
#include "framework/drawing/TextLayout.h"

#include <QApplication>

#include <algorithm>

#include "framework/qt/Convert.h"

namespace fw {

void LayOutOneLine(QTextLayout& layout) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  // Whatever the text, the direction is forced left to right.
  layout.setTextOption(option);
  // Caching keeps the shaped glyphs with the layout, so later calls to glyphRuns() reuse them.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
}

// Checks each UTF-16 unit against the listed break, tab and separator characters; an empty string
// counts as one line.
bool IsOneLine(const QString& text) {
  for (QChar c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar(0x9c))
      return false;
  return true;
}

QFont MakeFont(const std::string& family, int pixelSize, bool bold, bool underline, bool antialias) {
  QFont f = QApplication::font();
  // An empty family or "System" keeps the application font's family.
  if (!family.empty() && family != "System") f.setFamily(detail::ToQ(family));
  // Pixel sizes below 1 are raised to 1, so 0 or -3 gives 1.
  f.setPixelSize(std::max(1, pixelSize));
  f.setBold(bold);
  f.setUnderline(underline);
  // Antialiasing is only ever switched off here; otherwise the application font's strategy stays.
  if (!antialias) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

}  // namespace fw
