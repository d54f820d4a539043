// The drawing canvas: a surface that keeps what was drawn, over an optional backdrop picture,
// and the mouse events the game handles.
#include "framework/controls/Canvas.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

#include "framework/controls/ControlPrivate.h"
#include "framework/drawing/ImageSurface.h"
#include "framework/drawing/PicturePrivate.h"

namespace fw {

namespace {

struct CanvasImpl final : Control::Impl {
  std::unique_ptr<ImageSurface> surface;
  QImage backdrop;
};

class CanvasWidget final : public QWidget {
 public:
  CanvasWidget(CanvasImpl* d, QWidget* parent) : QWidget(parent), d_(d) {}
  Canvas* canvas = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // No background of its own: the window shows through until something is drawn.
    QPainter p(this);
    // Only the region being repainted is drawn, with the backdrop beneath what the surface
    // recorded.
    PaintLayers(p, e->region(), d_->backdrop, d_->surface.get());
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    // Reset on every press, so a MouseUp follows only a left press whose MouseDown returned true;
    // GuardedResult is given false as its fallback result.
    tracking_ = false;
    if (e->button() != Qt::LeftButton || !canvas || !canvas->MouseDown) return;
    // The handler is copied before it runs, so it can replace MouseDown during the call without
    // destroying the function being run.
    auto down = canvas->MouseDown;
    const QPoint pt = e->position().toPoint();
    tracking_ = detail::GuardedResult("Canvas.MouseDown", false, [&] { return down(pt.x(), pt.y()); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton || !tracking_) return;
    // Cleared before MouseUp runs, so a second release without a new press is ignored.
    tracking_ = false;
    if (!canvas || !canvas->MouseUp) return;
    auto up = canvas->MouseUp;
    const QPoint pt = e->position().toPoint();
    detail::Guarded("Canvas.MouseUp", [&] { up(pt.x(), pt.y()); });
  }
  void enterEvent(QEnterEvent*) override {
    if (canvas) detail::RunAction("Canvas.MouseEnter", canvas->MouseEnter);
  }
  void leaveEvent(QEvent*) override {
    if (canvas) detail::RunAction("Canvas.MouseExit", canvas->MouseExit);
  }

 private:
  CanvasImpl* d_;
  bool tracking_ = false;
};

std::unique_ptr<Control::Impl> MakeCanvasImpl(QWidget* parent) {
  auto impl = std::make_unique<CanvasImpl>();
  // The widget keeps a raw pointer to the CanvasImpl that holds it; canvas stays null until the
  // Canvas constructor sets it, and every handler checks for that.
  auto* w = new CanvasWidget(impl.get(), parent);
  impl->widget = w;
  // The surface is made after the widget exists because it draws on that widget, and record keeps
  // what was drawn between paints.
  impl->surface = std::make_unique<ImageSurface>(w, /*record=*/true);
  return impl;
}

}  // namespace

Canvas::Canvas(Window* owner, Control* parent)
    : Control(owner, parent, MakeCanvasImpl(detail::ParentWidget(owner, parent))) {
  static_cast<CanvasWidget*>(ImplOf(*this).widget.data())->canvas = this;
}

void Canvas::SetBackdrop(const Picture* p) {
  auto& d = static_cast<CanvasImpl&>(ImplOf(*this));
  // A null picture clears the backdrop; update only schedules a repaint, it does not paint at
  // once.
  d.backdrop = p ? ImplOf(*p).image : QImage();
  if (d.widget) d.widget->update();
}

Graphics& Canvas::GetGraphics() { return *static_cast<CanvasImpl&>(ImplOf(*this)).surface; }

}  // namespace fw
