#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteFile(const fw::FolderItem& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder.NativePath());
  WriteBytes(folder.Child(name).NativePath(), bytes);
}

void MakeUnreadable(const fw::FolderItem& folder, const std::string& name) {
  std::filesystem::create_directories(folder.Child(name).NativePath());
}

void BlockFolder(const std::string& path) {
  std::filesystem::remove_all(path);
  WriteBytes(path, "not a folder");
}
