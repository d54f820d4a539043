// Repaints of a window's content, merged: what the game draws asks for small rectangles all
// over the content, and each one Qt paints and sends by itself costs more than a few pixels.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>

#include "framework/windows/WindowPrivate.h"

namespace fw::detail {

namespace {
constexpr std::size_t kMostDamage = 24;

long long Area(const QRect& r) { return static_cast<long long>(r.width()) * r.height(); }

// Whether painting the rectangle around both costs about what painting the two does: a little
// more area, one rectangle fewer to paint and to send.
bool WorthMerging(const QRect& a, const QRect& b) {
  const long long both = Area(a) + Area(b);
  return Area(a.united(b)) <= both + both / 4 + 1024;
}
}  // namespace

void RequestRepaint(QWidget* w, const QRect& r) {
  if (!w) return;
  Window* owner = WindowOf(w->window());
  Window::Impl* d = owner ? &ImplOf(*owner) : nullptr;
  QRect asked = r & w->rect();
  if (!d || !d->content || (w != d->content && !d->content->isAncestorOf(w)) || !w->isVisible() ||
      !w->updatesEnabled()) {
    w->update(asked);
    return;
  }
  if (asked.isEmpty()) return;
  asked.translate(w->mapTo(d->content, QPoint(0, 0)));
  // Merged with every request it comes near, each merge perhaps bringing it near another.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = d->damage.begin(); it != d->damage.end(); ++it) {
      if (WorthMerging(*it, asked)) {
        asked |= *it;
        d->damage.erase(it);
        merged = true;
        break;
      }
    }
  }
  if (d->damage.size() >= kMostDamage) {
    // Many far apart: the one it adds least to takes it.
    auto cheapest = std::min_element(d->damage.begin(), d->damage.end(), [&](const QRect& a, const QRect& b) {
      return Area(a.united(asked)) - Area(a) < Area(b.united(asked)) - Area(b);
    });
    asked |= *cheapest;
    d->damage.erase(cheapest);
  }
  d->damage.push_back(asked);
  d->content->update(asked);
}

}  // namespace fw::detail
