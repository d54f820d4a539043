// The group box, which holds its controls as child widgets, and the rounded rectangle.
#include "framework/controls/Frames.h"

#include <QColor>
#include <QGroupBox>
#include <QPainter>

#include <algorithm>
#include <string>

#include "framework/controls/ControlPrivate.h"
#include "framework/qt/Convert.h"

namespace fw {

namespace {

class RoundRectWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  QColor fill = Qt::white;
  QColor border = Qt::black;
  int radius = 8;

 protected:
  // The fill, border and radius fields are read on each paint; the setters below call update()
  // after changing them.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border);
    p.setBrush(fill);
    // Insetting by half a pixel puts the 1-pixel pen on pixel centres, so the antialiased border
    // is not half clipped at the widget's edge. A 100x40 widget draws the rectangle
    // (0.5,0.5,99,39).
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

}  // namespace

// A group box is not a Canvas, so controls given it as a parent become its child widgets and are
// clipped by it.
GroupBox::GroupBox(Window* owner, Control* parent)
    : Control(owner, parent, detail::WithWidget(new QGroupBox(detail::ParentWidget(owner, parent)))) {}

void GroupBox::SetCaption(const std::string& c) {
  // The widget may already have been destroyed, in which case the QPointer is null and the call
  // does nothing.
  if (auto* g = static_cast<QGroupBox*>(ImplOf(*this).widget.data())) g->setTitle(detail::ToQ(c));
}
std::string GroupBox::Caption() const {
  auto* g = static_cast<QGroupBox*>(ImplOf(*this).widget.data());
  return g ? g->title().toStdString() : std::string();
}

RoundRectangle::RoundRectangle(Window* owner, Control* parent)
    : Control(owner, parent, detail::WithWidget(new RoundRectWidget(detail::ParentWidget(owner, parent)))) {}

void RoundRectangle::SetFillColor(Color c) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    r->fill = ToQColor(c);
    r->update();
  }
}

void RoundRectangle::SetBorderColor(Color c) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    r->border = ToQColor(c);
    r->update();
  }
}

void RoundRectangle::SetCornerRadius(int radius) {
  if (auto* r = static_cast<RoundRectWidget*>(ImplOf(*this).widget.data())) {
    // A negative radius is clamped to 0, which draws square corners.
    r->radius = std::max(0, radius);
    r->update();
  }
}

}  // namespace fw
