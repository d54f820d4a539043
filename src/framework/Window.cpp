// Windows: the implicit-instance registry, the top-level widget with its menu bar and content
// area, and closing (timers first, then Event_Close, then destruction at a safe point).
#include "framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>

#include "framework/Application.h"
#include "framework/Timer.h"
#include "framework/detail/Internal.h"
#include "framework/platform/Platform.h"
#include "framework/qt/Runtime.h"
#include "framework/qt/Widgets.h"

namespace fw {

namespace {

struct Entry {
  Window* window;
  std::type_index type = typeid(void);
  bool owned = false;  // created by Implicit<T>(): the framework destroys it after Close
  bool open = true;    // until Close has run Event_Close
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> r;
  return r;
}

// Windows by the order in which they came to the front, frontmost last.
std::vector<Window*>& ZOrder() {
  static std::vector<Window*> z;
  return z;
}

Entry* FindEntry(const Window* w) {
  for (Entry& e : Registry())
    if (e.window == w) return &e;
  return nullptr;
}

class TopWidget final : public QWidget {
 public:
  explicit TopWidget(Window* w) : window_(w) { setAttribute(Qt::WA_DeleteOnClose, false); }
  Window& owner() const { return *window_; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window decides (Event_CloseRequest); Qt never destroys it on its own.
    e->ignore();
    if (window_->IsClosing()) return;
    if (detail::InsidePump()) {
      // A wait must not run the window's handler; the request is answered once it is over.
      if (closeDeferred_) return;
      closeDeferred_ = true;
      detail::AtSafePoint([self = QPointer<TopWidget>(this)] {
        if (!self) return;
        self->closeDeferred_ = false;
        self->closeRequested();
      });
      return;
    }
    closeRequested();
  }

  void keyPressEvent(QKeyEvent* e) override {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    PushButton* def = ImplOf(*window_).defaultButton;
    if (enter && def && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      e->accept();
      detail::ClickButton(*def);
      return;
    }
    QWidget::keyPressEvent(e);
  }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) detail::MoveToFront(window_);
    if (e->type() == QEvent::UpdateRequest && detail::PaintHeld()) {
      // Asked again for after the yield (a request posted now waits for the next pass of
      // the event loop): one whole picture per handler.
      QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
      return true;
    }
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::UpdateRequest) ImplOf(*window_).damage.clear();  // painted now
    // Qt names the native window when it makes it and again when it shows it.
    if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) detail::PublishEmptyTitle(this);
    return done;
  }

  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Window::Impl& d = ImplOf(*window_);
    d.width = width();
    d.height = std::max(0, height() - d.menuHeight());
    if (d.menuBar) d.menuBar->setGeometry(0, 0, d.width, d.menuHeight());
    d.content->setGeometry(0, d.menuHeight(), d.width, d.height);
  }

 private:
  void closeRequested() {
    if (window_->IsClosing()) return;
    detail::Guarded("Window.Event_CloseRequest", [this] { window_->Event_CloseRequest(); });
  }

  Window* window_;
  bool closeDeferred_ = false;
};

// Paints every pixel itself (back colour where no opaque backdrop lies, then the layers), so
// Qt neither clears it first nor paints the window beneath it.
class ContentWidget final : public QWidget {
 public:
  ContentWidget(Window::Impl* d, QWidget* parent) : QWidget(parent), d_(d) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    const QImage& backdrop = d_->backdrop;
    QRegion bare = e->region();
    if (!backdrop.isNull() && !backdrop.hasAlphaChannel()) bare -= QRegion(backdrop.rect());
    for (const QRect& r : bare) p.fillRect(r, palette().brush(QPalette::Window));
    PaintLayers(p, e->region(), backdrop, d_->surface.get());
  }

 private:
  Window::Impl* d_;
};

}  // namespace

// --- Window::Impl ------------------------------------------------------------------------------

int Window::Impl::menuHeight() const {
  if (!menuBar || menuBar->isHidden()) return 0;
  return menuBar->sizeHint().height();
}

void Window::Impl::layout() {
  const int mh = menuHeight();
  top->setMinimumSize(minW > 0 || minH > 0 ? QSize(minW, minH + mh) : QSize(0, 0));
  top->setMaximumSize(maxW > 0 || maxH > 0 ? QSize(maxW, maxH + mh) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const int w = width, h = height;
  top->resize(w, h + mh);
  // A hidden widget gets its resize event only when shown: place the parts now.
  width = top->width();
  height = std::max(0, top->height() - mh);
  if (menuBar) menuBar->setGeometry(0, 0, width, mh);
  content->setGeometry(0, mh, width, height);
}

void Window::Impl::applyFlags() {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (closeBox) f |= Qt::WindowCloseButtonHint;
  if (minimizeBox) f |= Qt::WindowMinimizeButtonHint;
  const bool fixed = maxW > 0 && maxW == minW && maxH == minH;
  if (!fixed) f |= Qt::WindowMaximizeButtonHint;
  if (top->windowFlags() == f) return;
  const bool visible = top->isVisible();
  top->setWindowFlags(f);
  if (visible) top->show();
}

// --- Window ------------------------------------------------------------------------------------

Window::Window() : d_(std::make_unique<Impl>()) {
  d_->self = this;
  d_->top = new TopWidget(this);
  d_->content = new ContentWidget(d_.get(), d_->top);
  d_->applyFlags();
  if (Application* app = TheApplication()) d_->showMenuBar(app->GetMenuBar());
  d_->layout();
  Registry().push_back(Entry{this});
}

Window::~Window() {
  std::erase_if(Registry(), [this](const Entry& e) { return e.window == this; });
  std::erase(ZOrder(), this);
  detail::Unbury(this);
  detail::OrphanTimers(d_->timers);
  d_->defaultButton = nullptr;
  d_->surface.reset();
  delete d_->top;  // with the content, the menu bar and any control widgets left
}

void Window::Show() {
  if (closing_) return;
  if (!d_->placed) {
    d_->placed = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect avail = screen->availableGeometry();
      const QSize size = d_->top->size();
      d_->top->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    }
  }
  d_->top->show();
  platform::Current().RaiseWindow(d_->top);
  detail::MoveToFront(this);
}

void Window::Hide() { d_->top->hide(); }

bool Window::Visible() const { return d_->top->isVisible(); }

void Window::Close() {
  if (closing_) return;
  closing_ = true;
  // No timer of a closing window fires again, not even during its close handler.
  for (Timer* t : std::vector<Timer*>(d_->timers)) t->SetMode(Timer::ModeOff);
  detail::Guarded("Window.Event_Close", [this] { Event_Close(); });
  d_->top->hide();
  std::erase(ZOrder(), this);
  bool owned = false;
  if (Entry* e = FindEntry(this)) {
    e->open = false;
    owned = e->owned;
  }
  if (owned) detail::Bury(this);
}


void Window::SetTitle(const std::string& title) {
  d_->top->setWindowTitle(detail::ToQ(title));
  detail::PublishEmptyTitle(d_->top);
}
std::string Window::Title() const { return d_->top->windowTitle().toStdString(); }

void Window::SetSize(int width, int height) {
  d_->width = std::max(1, width);
  d_->height = std::max(1, height);
  d_->layout();
}

int Window::Width() const { return d_->width; }
int Window::Height() const { return d_->height; }

void Window::SetFixedSize(int width, int height) {
  SetSize(width, height);
  SetMinSize(width, height);
  SetMaxSize(width, height);
}

void Window::SetMinSize(int width, int height) {
  d_->minW = std::max(0, width);
  d_->minH = std::max(0, height);
  d_->layout();
  d_->applyFlags();
}

void Window::SetMaxSize(int width, int height) {
  d_->maxW = std::max(0, width);
  d_->maxH = std::max(0, height);
  d_->layout();
  d_->applyFlags();
}

void Window::SetBackColor(Color c) {
  d_->hasBack = true;
  d_->back = ToQColor(c);
  QPalette pal = d_->content->palette();
  pal.setColor(QPalette::Window, d_->back);
  d_->content->setPalette(pal);
  d_->content->update();
}

void Window::SetBackdrop(const Picture* picture) {
  d_->backdrop = picture ? ImplOf(*picture).image : QImage();
  d_->content->update();
}

void Window::SetMenuBar(MenuBar* bar) {
  menuBar_ = bar;
  Application* app = TheApplication();
  d_->showMenuBar(bar ? bar : app ? app->GetMenuBar() : nullptr);
}

MenuBar* Window::ShownMenuBar() const { return d_->shownBar; }

void Window::Impl::showMenuBar(MenuBar* bar) {
  if (bar == shownBar) return;
  shownBar = bar;
  delete menuBar;
  menuBar = nullptr;
  if (bar) {
    menuBar = BuildMenuBar(self, bar, top);
    menuBar->show();
  }
  layout();
}

void Window::SetCloseBox(bool on) {
  d_->closeBox = on;
  d_->applyFlags();
}

void Window::SetMinimizeBox(bool on) {
  d_->minimizeBox = on;
  d_->applyFlags();
}

Graphics& Window::GetGraphics() {
  if (!d_->surface) d_->surface = std::make_unique<ImageSurface>(d_->content, false);
  return *d_->surface;
}

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
  handlers_[itemName] = std::move(handler);
}

bool Window::HandleMenu(const std::string& itemName) {
  auto it = handlers_.find(itemName);
  if (it == handlers_.end() || !it->second) return false;
  auto handler = it->second;  // a handler may replace itself
  return handler();
}

bool Window::HasMenuHandler(const std::string& itemName) const {
  auto it = handlers_.find(itemName);
  return it != handlers_.end() && it->second;
}

Window::Impl& ImplOf(const Window& w) { return *w.d_; }


// --- registry ----------------------------------------------------------------------------------

namespace detail {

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
  auto* top = dynamic_cast<TopWidget*>(w->window());
  Window::Impl* d = top ? &ImplOf(top->owner()) : nullptr;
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

Window* FindOpen(std::type_index type) {
  // A window counts as open from its registration until its close handler has run, so an
  // accessor called from Event_Open or Event_Close finds this window, not a new one.
  for (const Entry& e : Registry())
    if (e.owned && e.open && e.type == type) return e.window;
  return nullptr;
}

void OpenImplicit(std::type_index type, Window* w) {
  if (Entry* e = FindEntry(w)) {
    e->type = type;
    e->owned = true;
  }
  platform::Current().WindowOpening(*w);
  Guarded("Window.Event_Open", [w] { w->Event_Open(); });
  if (!w->IsClosing()) w->Show();
}

void MoveToFront(Window* w) {
  auto& z = ZOrder();
  std::erase(z, w);
  if (FindEntry(w) && !w->IsClosing()) z.push_back(w);
}

void ProgramMenuBarChanged(MenuBar* bar) {
  for (const Entry& e : Registry())
    if (!e.window->GetMenuBar()) ImplOf(*e.window).showMenuBar(bar);
}

void CloseAllWindows() {
  // A close handler may open another window; a few passes close those too.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<Window*> open = OpenWindows();
    if (open.empty()) return;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (FindEntry(*it)) (*it)->Close();
  }
}

void DestroyAllWindows() {
  FlushGraveyardNow();
  std::vector<Window*> owned;
  for (const Entry& e : Registry())
    if (e.owned) owned.push_back(e.window);
  for (Window* w : owned) delete w;
}

}  // namespace detail

std::vector<Window*> OpenWindows() {
  std::vector<Window*> out;
  for (const Entry& e : Registry())
    if (e.open && !e.window->IsClosing()) out.push_back(e.window);
  return out;
}

Window* ActiveWindow() {
  const auto& z = ZOrder();
  for (auto it = z.rbegin(); it != z.rend(); ++it)
    if (!(*it)->IsClosing() && (*it)->Visible()) return *it;
  return nullptr;
}

}  // namespace fw
