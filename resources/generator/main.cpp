// Usage: tandrel_resource_generator <resources folder>
//        tandrel_resource_generator --preview <resources folder> <preview folder>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Generator.h"

int main(int argc, char** argv) {
  // Text is drawn with real fonts, which needs a GUI application, but never a display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);

  if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
    return QDir().mkpath(QString::fromLocal8Bit(argv[3])) && gen::WritePreviews(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n       %s --preview <resources folder> <preview folder>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!QDir().mkpath(QString::fromStdString(folder))) {
    std::fprintf(stderr, "cannot create %s\n", folder.c_str());
    return 1;
  }
  bool ok = gen::WritePictures(folder);
  ok = gen::WriteSounds(folder) && ok;
  return ok ? 0 : 1;
}
