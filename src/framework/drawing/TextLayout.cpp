// Fonts as the framework makes them, and one-line texts laid out once and kept.
#include "framework/drawing/TextLayout.h"

#include <QApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>

#include "framework/qt/Convert.h"

namespace fw {

void LayOutOneLine(QTextLayout& layout) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
}

namespace {

// One-line texts of captions, laid out once: the game's ticker hands the same few keys from
// caption to caption on every key and every tick, each in its own font. Bounded; the oldest
// layouts make way.
class OneLineLayouts;
OneLineLayouts& SharedOneLineLayouts();

class OneLineLayouts {
 public:
  const QTextLayout& Get(const QString& text, const QFont& font, const QPaintDevice* device) {
    const QString key = text + QChar(0) + font.key() + QChar(0) + QString::number(device->logicalDpiY());
    if (auto it = layouts_.constFind(key); it != layouts_.constEnd()) return **it;
    if (!emptiedAtExit_) {  // fonts must go while the application still exists
      qAddPostRoutine([] { SharedOneLineLayouts().Clear(); });
      emptiedAtExit_ = true;
    }
    if (order_.size() >= kKept) layouts_.remove(order_.takeFirst());
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    LayOutOneLine(*layout);
    layouts_.insert(key, layout);
    order_.append(key);
    return *layout;
  }
  void Clear() {
    layouts_.clear();
    order_.clear();
    emptiedAtExit_ = false;
  }

 private:
  static constexpr qsizetype kKept = 128;
  bool emptiedAtExit_ = false;
  QHash<QString, std::shared_ptr<QTextLayout>> layouts_;
  QStringList order_;
};

OneLineLayouts& SharedOneLineLayouts() {
  static OneLineLayouts layouts;
  return layouts;
}

}  // namespace

bool IsOneLine(const QString& text) {
  for (QChar c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar(0x9c))
      return false;
  return true;
}

const QTextLayout& OneLineLayout(const QString& text, const QFont& font, const QPaintDevice* device) {
  return SharedOneLineLayouts().Get(text, font, device);
}

QFont MakeFont(const std::string& family, int pixelSize, bool bold, bool underline, bool antialias) {
  QFont f = QApplication::font();
  if (!family.empty() && family != "System") f.setFamily(detail::ToQ(family));
  f.setPixelSize(std::max(1, pixelSize));
  f.setBold(bold);
  f.setUnderline(underline);
  if (!antialias) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

}  // namespace fw
