// A caption draws a one-line text from glyphs it keeps between paints and anything else through
// the style: either way it must show the very pixels a wrapping caption, and a plain QLabel,
// show, also after its text, font or colour changed.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <string>
#include <vector>

#include "framework/qt/Widgets.h"
#include "support/HeadlessTest.h"

namespace {

class Captions : public fw::Window {
 public:
  fw::StaticText kept{this};     // one line: drawn from its kept layout
  fw::StaticText wrapped{this};  // wraps: laid out again on every paint

  Captions() {
    SetSize(400, 200);
    kept.SetBounds(10, 10, 180, 70);
    wrapped.SetBounds(10, 110, 180, 70);
    wrapped.SetMultiline(true);
  }
  template <class F>
  void Both(F set) {
    set(kept);
    set(wrapped);
  }
};

using CaptionPaintTest = HeadlessTest;

std::vector<fw::Color> Area(fw::Window& w, int top) { return fw::test::WindowPixels(w, 10, top, 180, 70); }

TEST_F(CaptionPaintTest, OneLineCaptionShowsWhatAWrappingCaptionShows) {
  struct Case {
    std::string text, font;
    int size;
    bool bold;
    fw::Alignment align;
    fw::Color color;
  };
  const std::vector<Case> cases = {
      {"q", "Geneva", 48, false, fw::Alignment::Center, fw::RGB(0, 0, 0)},
      {"W", "System", 18, false, fw::Alignment::Center, fw::RGB(0x66, 0x66, 0x66)},
      {"Typed 12", "Geneva", 10, false, fw::Alignment::Left, fw::RGB(255, 0, 0)},
      {"Score 1234", "Geneva", 20, true, fw::Alignment::Right, fw::RGB(255, 255, 255)},
      {"a&b </nil>", "Geneva", 13, false, fw::Alignment::Center, fw::RGB(0, 0, 255)},
      {"\xc3\xa9t\xc3\xa9 ffi", "Geneva", 17, false, fw::Alignment::Right, fw::RGB(30, 60, 90)},
  };
  Captions& w = fw::Implicit<Captions>();
  w.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The caption was painted with the previous row's settings: each change must show.
    w.Both([&](fw::StaticText& s) {
      s.SetText(c.text);
      s.SetTextFont(c.font);
      s.SetTextSize(c.size);
      s.SetBold(c.bold);
      s.SetAlignment(c.align);
      s.SetTextColor(c.color);
    });
    fw::test::Settle();
    const std::vector<fw::Color> kept = Area(w, 10);
    EXPECT_EQ(kept, Area(w, 110));
    EXPECT_NE(kept, std::vector<fw::Color>(kept.size(), kept.front())) << "nothing drawn";

    w.Both([&](fw::StaticText& s) { s.SetTextSize(c.size + 5); });  // the same text, larger
    fw::test::Settle();
    EXPECT_EQ(Area(w, 10), Area(w, 110));
  }
}

// What the window's last repaints left on screen there (not a fresh rendering), so a change
// that asked for no repaint shows as a difference.
QImage OnScreen(QWidget* inWindow, const QRect& area) {
  QWidget* top = inWindow->window();
  const QPoint at = inWindow->parentWidget()->mapTo(top, area.topLeft());
  return top->screen()->grabWindow(top->winId(), at.x(), at.y(), area.width(), area.height()).toImage();
}

bool Uniform(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

// A caption must show, pixel for pixel, what a frameless plain-text QLabel set up alike shows
// over the same backdrop, whichever way it draws.
TEST_F(CaptionPaintTest, CaptionShowsWhatAPlainLabelShows) {
  struct Case {
    std::string text, font;
    int size, width, height;
    fw::Alignment align;
    fw::Color color;
    bool bold = false, wrap = false, enabled = true, underline = false;
  };
  const fw::Color black = fw::RGB(0, 0, 0), grey = fw::RGB(0x4C, 0x4C, 0x4C), red = fw::RGB(200, 0, 0);
  using A = fw::Alignment;
  const std::vector<Case> cases = {
      {"q", "Geneva", 48, 72, 58, A::Center, black},
      {"w", "Geneva", 36, 56, 46, A::Center, fw::RGB(0x33, 0x33, 0x33)},
      {"e", "Geneva", 28, 51, 38, A::Center, grey},
      {"W", "System", 18, 40, 29, A::Center, fw::RGB(0x66, 0x66, 0x66)},
      {"x", "Geneva", 10, 34, 20, A::Center, fw::RGB(0x7F, 0x7F, 0x7F)},
      {"Score 1234", "Geneva", 20, 180, 70, A::Right, fw::RGB(255, 255, 255), true},
      {"Typed 12", "Geneva", 10, 180, 70, A::Left, red},
      {"too wide for its caption", "Geneva", 24, 120, 40, A::Center, black},
      {"a&b </nil>", "Geneva", 13, 180, 70, A::Center, fw::RGB(0, 0, 255)},
      {"\xc3\xa9t\xc3\xa9 ffi", "Geneva", 17, 180, 70, A::Right, fw::RGB(30, 60, 90)},
      {"words that wrap onto a second line", "Geneva", 14, 120, 70, A::Center, black, false, true},
      {"wrapped, right", "System", 16, 80, 70, A::Right, red, true, true},
      {"two\nlines", "Geneva", 14, 180, 70, A::Center, black},
      {"tab\tin", "Geneva", 14, 180, 70, A::Right, black},
      {" leading", "Geneva", 14, 180, 70, A::Center, black},
      {"trailing  ", "Geneva", 14, 180, 70, A::Right, black},
      {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "Geneva", 20, 180, 70, A::Left, black},
      {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc", "Geneva", 20, 180, 70, A::Center, red},
      {"", "Geneva", 14, 180, 70, A::Center, black},
      {"disabled", "Geneva", 14, 180, 70, A::Center, red, false, false, false},
      {"a link", "Geneva", 12, 180, 70, A::Left, fw::RGB(0, 0, 238), false, false, true, true},
  };
  Captions& w = fw::Implicit<Captions>();
  w.SetBackColor(fw::RGB(200, 220, 180));
  w.Show();
  fw::StaticText& caption = w.kept;
  QLabel* label = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The caption shows the previous row until now: every change must reach the screen.
    caption.SetBounds(10, 10, c.width, c.height);
    caption.SetText(c.text);
    caption.SetTextFont(c.font);
    caption.SetTextSize(c.size);
    caption.SetBold(c.bold);
    caption.SetUnderline(c.underline);
    caption.SetAlignment(c.align);
    caption.SetMultiline(c.wrap);
    caption.SetTextColor(c.color);
    caption.SetEnabled(c.enabled);
    QWidget* shown = fw::test::WidgetOf(caption);
    ASSERT_NE(shown, nullptr);
    if (!label) label = new QLabel(shown->parentWidget());
    label->setGeometry(10, 110, c.width, c.height);
    label->setTextFormat(Qt::PlainText);
    label->setFont(shown->font());
    label->setPalette(shown->palette());
    const Qt::Alignment h = c.align == A::Center ? Qt::AlignHCenter : c.align == A::Right ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(h | Qt::AlignTop);
    label->setWordWrap(c.wrap);
    label->setEnabled(c.enabled);
    label->setText(QString::fromStdString(c.text));
    label->show();
    fw::test::Settle();

    const auto same = [&] {
      fw::test::Settle();
      const QImage mine = OnScreen(shown, QRect(10, 10, c.width, c.height));
      const QImage qt = OnScreen(shown, QRect(10, 110, c.width, c.height));
      EXPECT_TRUE(mine == qt) << "the caption differs from the label";
      return mine;
    };
    const QImage mine = same();
    const bool ink = c.text.find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(ink, !Uniform(mine)) << "drawn where there is text, and only there";

    // A change of text alone, as the ticker makes: cleared, then back.
    for (const std::string& t : {std::string(), c.text}) {
      caption.SetText(t);
      label->setText(QString::fromStdString(t));
      same();
    }
  }
}

// Screen readers read a caption as a label: its text is its name, also after a change.
TEST_F(CaptionPaintTest, ScreenReadersReadTheCaptionsText) {
  Captions& w = fw::Implicit<Captions>();
  w.kept.SetText("Score: 40");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(fw::test::WidgetOf(w.kept));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::StaticText);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Score: 40");
  w.kept.SetText("Score: 55");
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Score: 55");
}

}  // namespace
