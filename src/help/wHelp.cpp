#include "help/wHelp.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/App.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Framework.h"

namespace {

constexpr fw::Color kWhite = fw::RGB(255, 255, 255);
constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
constexpr fw::Color kRed = fw::RGB(255, 0, 0);
constexpr fw::Color kBlue = fw::RGB(0, 0, 255);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsUTF8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// A help file is read as bytes in whatever encoding it was saved in. UTF-8 (and so ASCII)
// is kept; anything else is taken as Latin-1, so no byte is lost as a replacement mark.
// Line ends from any platform become the field's own.
std::string mConvertToUTF8(const std::string& bytes) {
  std::string text;
  if (IsUTF8(bytes)) {
    text = bytes;
  } else {
    text.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x80) {
        text += ch;
      } else {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  return fw::ReplaceAll(fw::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

// The longest paragraph of the game's help is about 500 characters. A line far longer than
// any paragraph is broken into lines of at most this many: the text area lays out each line
// whole, in time that grows with the square of a run without spaces, so one 1 MB line would
// hold the window for over a minute.
constexpr std::size_t kLongestLine = 2000;

// Where `chars` characters of the UTF-8 text from `from` end, or `end` when it comes first.
std::size_t AfterChars(const std::string& s, std::size_t from, std::size_t end, std::size_t chars) {
  std::size_t n = 0;
  for (std::size_t i = from; i < end; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == chars) return i;
  return end;
}

// Breaks every line longer than kLongestLine characters into pieces of at most that many,
// each ending after its last space where one lies in its second half, else between two
// characters. No character is lost or changed.
std::string mBreakLongLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);  // the line's end, before its line break
    if (end == std::string::npos) end = text.size();
    for (std::size_t cut; (cut = AfterChars(text, pos, end, kLongestLine)) < end;) {
      const std::size_t half = AfterChars(text, pos, cut, kLongestLine / 2);
      std::size_t at = cut;
      for (std::size_t i = cut; i > half; --i) {
        if (text[i - 1] == ' ' || text[i - 1] == '\t') {
          at = i;
          break;
        }
      }
      out.append(text, pos, at - pos);
      out += '\n';
      pos = at;
    }
    const std::size_t next = std::min(end + 1, text.size());
    out.append(text, pos, next - pos);
    pos = next;
  }
  return out;
}

}  // namespace

wHelp::wHelp() {
  Layout();
  CreateControls();
}

void wHelp::Layout() {
  SetTitle("Help");
  SetFixedSize(700, 500);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetBackColor(kWhite);
}

void wHelp::CreateControls() {
  EditField1.SetName("EditField1");
  EditField1.SetBounds(201, 8, 493, 461);
  EditField1.SetTextFont("Geneva");
  EditField1.SetTextSize(12);
  EditField1.SetTextColor(kBlack);
  EditField1.SetReadOnly(true);
  EditField1.SetBorder(true);
  EditField1.SetLimitText(0);
  EditField1.SetAlignment(fw::Alignment::Left);

  StaticText1.Layout("StaticText1", 201, 473, 493, 20, "-", kRed, fw::Alignment::Center);
  StaticText1.MouseUp = [this](int x, int y) { StaticText1_MouseUp(x, y); };

  struct Topic {
    LinkLabel* label;
    const char* name;
    int top;
    const char* caption;
    void (wHelp::*mouseUp)(int, int);
  };
  const Topic topics[] = {
      {&StaticText2, "StaticText2", 32, "General Information", &wHelp::StaticText2_MouseUp},
      {&StaticText3, "StaticText3", 62, "System Requirements", &wHelp::StaticText3_MouseUp},
      {&StaticText4, "StaticText4", 92, "What's new in this version?", &wHelp::StaticText4_MouseUp},
      {&StaticText5, "StaticText5", 122, "Frequently Asked Questions", &wHelp::StaticText5_MouseUp},
      {&StaticText7, "StaticText7", 182, "Support", &wHelp::StaticText7_MouseUp},
      {&StaticText8, "StaticText8", 212, "Use and Distribution", &wHelp::StaticText8_MouseUp},
      {&StaticText9, "StaticText9", 242, "Other Titles", &wHelp::StaticText9_MouseUp},
  };
  for (const Topic& t : topics) {
    t.label->Layout(t.name, 20, t.top, 175, 20, t.caption, kBlue, fw::Alignment::Left);
    t.label->MouseUp = [this, up = t.mouseUp](int x, int y) { (this->*up)(x, y); };
  }
  for (LinkLabel* l : {&StaticText1, &StaticText2, &StaticText3, &StaticText4, &StaticText5,
                       &StaticText7, &StaticText8, &StaticText9}) {
    l->caption.SetTextFont("Geneva");
    l->caption.SetTextSize(12);
  }
}

void wHelp::Event_Open() {
  mGlobals::bHelpIsOpen = true;
  mAppearanceUpdate();
  mShowText(ReadMeFirst0());
}

void wHelp::Event_Close() {
  mGlobals::bHelpIsOpen = false;
}

void wHelp::mAppearanceUpdate() {
  const std::string& font = mGlobals::sTheFont;
  const int size = mGlobals::iTheFontSize;
  EditField1.SetTextFont(font);
  EditField1.SetTextSize(size + 2);
  StaticText1.caption.SetTextFont(font);
  StaticText1.caption.SetTextSize(size + 2);
  for (LinkLabel* l : {&StaticText2, &StaticText3, &StaticText4, &StaticText5, &StaticText7,
                       &StaticText8, &StaticText9}) {
    l->caption.SetTextFont(font);
    l->caption.SetTextSize(size);
  }
  StaticText1.caption.SetText(app::kHomePage);
}

void wHelp::mShowText(const std::string& text) {
  EditField1.SetText(mBreakLongLines(mConvertToUTF8(text)));
  EditField1.SetSelStart(0);
  EditField1.Refresh();
}

void wHelp::StaticText1_MouseUp(int, int) { fw::ShowURL(app::kHomePage); }
void wHelp::StaticText2_MouseUp(int, int) { mShowText(ReadMeFirstMac1()); }
void wHelp::StaticText3_MouseUp(int, int) { mShowText(ReadMeFirstMac2()); }
void wHelp::StaticText4_MouseUp(int, int) { mShowText(ReadMeFirstMac3()); }
void wHelp::StaticText5_MouseUp(int, int) { mShowText(ReadMeFirstMac4()); }
void wHelp::StaticText7_MouseUp(int, int) { mShowText(ReadMeFirst6()); }
void wHelp::StaticText8_MouseUp(int, int) { mShowText(ReadMeFirst7()); }
void wHelp::StaticText9_MouseUp(int, int) { mShowText(ReadMeFirstMac8()); }

::wHelp& win::wHelp() { return fw::Implicit<::wHelp>(); }
