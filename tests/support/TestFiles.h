#pragma once
// Raw file helpers for tests: bytes in and out unchanged, and entries that cannot be read.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/files/Files.h"

std::string ReadBytes(const std::string& path);  // empty when the file cannot be read
void WriteBytes(const std::string& path, const std::string& bytes);
// Writes the bytes unchanged into folder/name, creating the folder when needed.
void WriteFile(const fw::FolderItem& folder, const std::string& name, const std::string& bytes);
// Puts a folder where folder/name should be: an entry that exists but cannot be read as a file.
void MakeUnreadable(const fw::FolderItem& folder, const std::string& name);
// Replaces a folder by a plain file, so nothing can be created in it or in its place.
void BlockFolder(const std::string& path);

// While it lives, every two seconds opens the writing end of each named pipe and writes its
// bytes, so a reader that waits for a writer gets them in the end instead of hanging the test
// program.
class PipeFeeder {
 public:
  struct Pipe {
    std::string path;
    std::string bytes;
  };
  explicit PipeFeeder(std::vector<Pipe> pipes);
  ~PipeFeeder();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};
