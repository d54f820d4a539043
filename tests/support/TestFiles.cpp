/*
 * Reads and writes bytes through standard streams, and builds folder-or-file mix-ups for tests.
 * PipeFeeder runs a thread that writes into named pipes until its owner is destroyed.
 */
#include "support/TestFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that fails to open yields an empty string.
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

PipeFeeder::PipeFeeder(std::vector<Pipe> pipes)
    : thread_([this, pipes] {
        std::unique_lock lock(mutex_);
        // The lock is held during each round of writes, so the destructor's stop waits for the
        // round to finish.
        while (!cv_.wait_for(lock, std::chrono::seconds(2), [this] { return stop_; })) {
          for (const Pipe& pipe : pipes) {
            // O_NONBLOCK makes open fail at once when no reader has the pipe open, instead of
            // blocking the thread.
            const int fd = ::open(pipe.path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) continue;  // nobody is reading
            if (::write(fd, pipe.bytes.data(), pipe.bytes.size()) < 0) {
              // a reader that went meanwhile: nothing to do
            }
            ::close(fd);
          }
        }
      }) {}

PipeFeeder::~PipeFeeder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_one();
  thread_.join();
}
