// Static texts, shown by the caption widget.
#include "framework/controls/StaticText.h"

#include <string>

#include "framework/controls/CaptionWidget.h"
#include "framework/controls/ControlPrivate.h"

namespace fw {

namespace {

// The control's widget seen as the CaptionWidget the constructor made; each method below checks it
// for null and then does nothing or returns an empty or default value.
CaptionWidget* Caption(const Control& c) { return static_cast<CaptionWidget*>(ImplOf(c).widget.data()); }

}  // namespace

StaticText::StaticText(Window* owner, Control* parent)
    : Control(owner, parent, detail::WithWidget(new CaptionWidget(detail::ParentWidget(owner, parent)))) {
  // A caption laid on a canvas lets presses through to the canvas beneath it.
  if (parent && !detail::Embeds(parent)) Caption(*this)->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StaticText::SetText(const std::string& t) {
  if (CaptionWidget* c = Caption(*this)) c->setText(detail::ToQ(t));
}
std::string StaticText::Text() const {
  CaptionWidget* c = Caption(*this);
  return c ? c->text().toStdString() : std::string();
}

// Only the horizontal bits are replaced; the vertical bits are read back from the widget, so a
// choice made by SetVerticallyCentered survives a change of alignment.
void StaticText::SetAlignment(Alignment a) {
  if (CaptionWidget* c = Caption(*this))
    c->setAlignment(detail::HorizontalAlignment(a) | (c->alignment() & Qt::AlignVertical_Mask));
}
// AlignHCenter is tested before AlignRight; any other horizontal value, including none at all,
// reads as Left, while a missing widget gives Default.
Alignment StaticText::TextAlignment() const {
  CaptionWidget* c = Caption(*this);
  if (!c) return Alignment::Default;
  const Qt::Alignment h = c->alignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) return Alignment::Center;
  if (h & Qt::AlignRight) return Alignment::Right;
  return Alignment::Left;
}

// The counterpart of SetAlignment: it keeps the horizontal bits and sets only VCenter or Top.
void StaticText::SetVerticallyCentered(bool centered) {
  if (CaptionWidget* c = Caption(*this))
    c->setAlignment((c->alignment() & Qt::AlignHorizontal_Mask) | (centered ? Qt::AlignVCenter : Qt::AlignTop));
}

// Multiline is the widget's word wrap, so long lines break at word boundaries.
void StaticText::SetMultiline(bool m) {
  if (CaptionWidget* c = Caption(*this)) c->setWordWrap(m);
}

}  // namespace fw
