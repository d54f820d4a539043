#pragma once
// Fonts as the framework makes them, and texts laid out as one plain line (whose glyphs the
// caption widget and the canvas keep). Private to the framework.
#include <QFont>
#include <QString>
#include <QTextLayout>

#include <string>

namespace fw {

// A font as the framework uses it: pixel sizes, substitutions for the old family names.
QFont MakeFont(const std::string& family, int pixelSize, bool bold, bool underline, bool antialias);

// Whether `text` holds nothing that lays it out as more than one plain line (line breaks,
// tabs, length variants).
bool IsOneLine(const QString& text);
// Lays the layout's text out as one unwrapped, left-to-right line with its top left at (0, 0).
// The shaped glyphs are kept, so that asking for them does not shape the text again.
void LayOutOneLine(QTextLayout& layout);

}  // namespace fw
