// Pictures of what the screen shows, kept as files: to compare every window before and after a
// change of the framework, pixel for pixel. Built into the test programs only.
#include <QImage>

#include "framework/Testing.h"
#include "framework/Window.h"
#include "framework/qt/Runtime.h"

namespace fw::test {

bool SaveScreen(Window& w, const std::string& path) {
  const int width = w.Width(), height = w.Height();
  if (width <= 0 || height <= 0) return false;
  const std::vector<Color> pixels = ScreenPixels(w, 0, 0, width, height);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const Color c = pixels[static_cast<std::size_t>(y) * width + x];
      line[x] = qRgb(c.r, c.g, c.b);
    }
  }
  return image.save(detail::ToQ(path), "PNG");
}

}  // namespace fw::test
