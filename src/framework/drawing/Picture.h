#pragma once
// Pictures read from files (BMP, PNG...).
#include <memory>
#include <string>

namespace fw {

class Picture {
 public:
  // nullptr when the file is missing or is not a readable picture (BMP, PNG...).
  static std::unique_ptr<Picture> Open(const std::string& path);
  ~Picture();
  int Width() const;
  int Height() const;

  struct Impl;  // the framework's state behind the picture

 private:
  friend Impl& ImplOf(const Picture& p);
  explicit Picture(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d_;
};

}  // namespace fw
