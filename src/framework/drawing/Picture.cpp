// Pictures read from files.
#include "framework/drawing/Picture.h"

#include <QImage>

#include <memory>
#include <string>
#include <utility>

#include "framework/drawing/PicturePrivate.h"
#include "framework/qt/Convert.h"

namespace fw {

// The only constructor is private, so a picture exists only through Open.
Picture::Picture(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Picture::Impl& ImplOf(const Picture& p) { return *p.d_; }
Picture::~Picture() = default;

std::unique_ptr<Picture> Picture::Open(const std::string& path) {
  // An empty path returns null without trying to load; so does a failed load or a null image.
  if (path.empty()) return nullptr;
  QImage image;
  if (!image.load(detail::ToQ(path)) || image.isNull()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->image = std::move(image);
  return std::unique_ptr<Picture>(new Picture(std::move(impl)));
}

// Sizes are those of the loaded image.
int Picture::Width() const { return d_->image.width(); }
int Picture::Height() const { return d_->image.height(); }

}  // namespace fw
