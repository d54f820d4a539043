#pragma once
// Qt-side state behind the framework's public classes (never included by game code).
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/Menu.h"
#include "framework/Window.h"

class QMenuBar;

namespace fw {

class Timer;

inline QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }
inline Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

struct Picture::Impl {
  QImage image;
};

Picture::Impl& ImplOf(const Picture& p);

// A drawing surface kept in an image between paints: a canvas's or a window's. Transparent
// until drawn on; the widget paints it over its background.
class ImageSurface final : public Graphics {
 public:
  // `record`: the texts drawn are told to the platform (a canvas's: a test may watch them).
  ImageSurface(QWidget* widget, bool record);

  void SetTextFont(const std::string& font) override {
    if (font != font_) fontChanged();
    font_ = font;
  }
  std::string TextFont() const override { return font_; }
  void SetTextSize(int pixels) override {
    if (pixels != size_) fontChanged();
    size_ = pixels;
  }
  int TextSize() const override { return size_; }
  void SetBold(bool bold) override {
    if (bold != bold_) fontChanged();
    bold_ = bold;
  }
  void SetForeColor(Color c) override { color_ = c; }
  Color ForeColor() const override { return color_; }
  void DrawString(const std::string& text, int x, int y, int wrapWidth = 0,
                  bool condense = false) override;
  double StringWidth(const std::string& text) const override;
  int TextAscent() const override;
  void FillRect(int x, int y, int w, int h) override;
  void DrawPicture(const Picture* pic, int x, int y) override;
  int Width() const override;
  int Height() const override;
  Color Pixel(int x, int y) const override;

  // What the widget paints (may be null before the first drawing).
  const QImage& image() const { return image_; }
  const QFont& qfont() const;

 private:
  struct Cached {
    QFont font;
    int ascent, height;
  };
  const Cached& cached() const;
  mutable std::optional<Cached> cached_;  // the font of the current settings
  void fontChanged() {
    cached_.reset();
    runs_.clear();
  }

  // A one-line text in the current font, laid out and shaped once and then drawn as it is as
  // long as it is drawn at all: a falling word is drawn twice a tick (erased in white, drawn
  // in black lower down) for its whole way down the field, and its text never changes.
  struct Run {
    QList<QGlyphRun> glyphs;
    qreal ascent = 0;
    int reach = 0;  // from the left end, what the glyphs may touch
  };
  // The run of `text`, or nullptr when it is not one plain line.
  const Run* oneLineRun(const std::string& text, const QPaintDevice* device);
  static constexpr std::size_t kKeptRuns = 256;
  std::unordered_map<std::string, Run> runs_;

  QImage& canvas();  // the image, grown to the widget's size
  void changed(const QRect& r);

  QPointer<QWidget> widget_;
  bool record_;
  QImage image_;
  std::string font_;
  int size_ = 12;
  bool bold_ = false;
  Color color_{};
};

// Paints a widget's layers inside `region`: its backdrop picture, then what was drawn on it.
// Rectangle by rectangle: the bounding rectangle of a few words far apart would be most of
// the play field, and Qt hands a tall picture to its worker threads.
inline void PaintLayers(QPainter& p, const QRegion& region, const QImage& backdrop,
                        const ImageSurface* surface) {
  const bool drawn = surface && !surface->image().isNull();
  for (const QRect& rect : region) {
    if (!backdrop.isNull()) p.drawImage(rect.topLeft(), backdrop, rect);
    if (drawn) p.drawImage(rect.topLeft(), surface->image(), rect);
  }
}

// Whether `text` holds nothing that lays it out as more than one plain line (line breaks,
// tabs, length variants).
bool IsOneLine(const QString& text);
// `text` laid out as one unwrapped, left-to-right line in `font` for `device`, kept for
// drawing it again; valid until the next call.
const QTextLayout& OneLineLayout(const QString& text, const QFont& font, const QPaintDevice* device);

// A font as the framework uses it: pixel sizes, substitutions for the old family names.
QFont MakeFont(const std::string& family, int pixelSize, bool bold, bool underline, bool antialias);

struct Window::Impl {
  Window* self = nullptr;
  QWidget* top = nullptr;      // the top-level widget (owned)
  QWidget* content = nullptr;  // the content area below the menu bar; controls live here
  QMenuBar* menuBar = nullptr;
  MenuBar* shownBar = nullptr;  // the model `menuBar` shows: the window's own or the program's
  int width = 300, height = 300;
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  bool hasBack = false;
  QColor back;
  QImage backdrop;
  bool closeBox = true, minimizeBox = true;
  bool placed = false;
  PushButton* defaultButton = nullptr;
  std::vector<Timer*> timers;  // the window's timers, which closing it stops
  std::unique_ptr<ImageSurface> surface;
  // Rectangles of the content asked to be repainted since the last repaint, nearby ones merged.
  std::vector<QRect> damage;

  int menuHeight() const;
  void layout();  // sizes the top-level widget and places menu bar and content
  void applyFlags();
  void showMenuBar(MenuBar* bar);  // builds the Qt menu bar of `bar` unless already shown
};

Window::Impl& ImplOf(const Window& w);

// Builds the Qt menu bar of a window from the model; menus run the enable pass when shown.
QMenuBar* BuildMenuBar(Window* w, MenuBar* bar, QWidget* parent);

namespace detail {
// Runs the enable pass on `bar` for window `w` (may be null), then the window's and the
// application's Event_EnableMenuItems.
void EnableMenuItems(Window* w, MenuBar* bar);
// Runs the handlers of a chosen item (window first, then application; Quit items quit).
void ChooseItem(Window* w, MenuItem* item);
// A chosen item as the user chooses it: enable pass, then the handlers if it is enabled.
// Returns false when the item is disabled, or held back while a wait pumps events.
bool ChooseFromMenu(Window* w, MenuBar* bar, MenuItem* item);
// Keyboard shortcut text ("Cmd+Q") in Qt's portable form ("Ctrl+Q").
QString ShortcutText(const std::string& s);
// Window registry hooks.
void MoveToFront(Window* w);
// X11: a top-level window whose title is empty publishes an empty name in both of its name
// properties (Qt would put the application's name in one). Elsewhere, does nothing.
void PublishEmptyTitle(QWidget* top);
// The application's menu bar is now `bar`: every window without a bar of its own shows it.
void ProgramMenuBarChanged(MenuBar* bar);
// Asks for `r` of `w` (in its own coordinates) to be repainted, as w->update(r) does, but merges
// it with the window's other requests nearby into one rectangle. Qt keeps what is to be repainted
// as bands of rectangles and paints and sends each one by itself: a word drawn a few pixels lower
// than where it was erased makes three, five captions side by side of different heights a dozen.
void RequestRepaint(QWidget* w, const QRect& r);
}  // namespace detail

struct Control::Impl {
  virtual ~Impl() = default;
  QPointer<QWidget> widget;
  Control* self = nullptr;
  Control* parent = nullptr;
  std::vector<Control*> children;
  QRect rect{0, 0, 80, 20};  // window coordinates
  bool visible = true;  // its own settings; parent controls may still hide or disable it
  bool enabled = true;
  std::string font;
  int size = 12;
  bool bold = false, underline = false;
  Cursor cursor = Cursor::Arrow;

  void applyFont();
  void place();  // sets the widget's geometry from `rect`
};

Control::Impl& ImplOf(const Control& c);

namespace detail {
// A control the user could reach now: its window is not closing, it is enabled and shown.
bool Reachable(const Control& c);
// A click as the user makes it (Return on a window's default button), only on a button the
// user could reach.
void ClickButton(const Control& button);
}  // namespace detail

}  // namespace fw
