#pragma once
// Drawing helpers shared by the pictures and the previews.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

namespace gen {

// Most pictures are opaque, drawn on white like the windows behind them.
QImage WhiteImage(int width, int height);
// A see-through picture, for one that lies over something else than white (the balls).
QImage ClearImage(int width, int height);
// Writes a BMP file; one with an alpha channel keeps it.
bool SavePicture(const QImage& image, const std::string& path);

QFont Font(double pixelSize, bool bold);

// A glossy ball: shaded body, soft contact shadow, top highlight and rim light.
void DrawBall(QPainter& p, QPointF centre, double radius, QColor base, bool shadow = true);

// A ball button for a white caption: dark body, its light and reflection in the top cap only.
void DrawButtonBall(QPainter& p, QPointF c, double r, QColor base);

// A raised key cap with a letter on it.
void DrawKey(QPainter& p, const QRectF& r, QColor base, const QString& letter, double letterSize);

// Text made of coloured, outlined, glossy letters, fitted into `box` (centred). Each letter takes
// the next colour of `palette`; blanks take none.
void DrawCandyText(QPainter& p, const QString& text, const QRectF& box, bool bold,
                   const std::vector<QColor>& palette, double outline);

// The game's palette of bright, friendly colours.
const std::vector<QColor>& Palette();

}  // namespace gen
