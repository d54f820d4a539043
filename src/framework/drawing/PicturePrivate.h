#pragma once
// The image behind a picture. Private to the framework.
#include <QImage>

#include "framework/drawing/Picture.h"

namespace fw {

struct Picture::Impl {
  QImage image;
};

Picture::Impl& ImplOf(const Picture& p);

}  // namespace fw
