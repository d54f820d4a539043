#pragma once
// A go-between for one client of a sound server: it passes the PulseAudio protocol's frames on
// in both directions, reads which command each control frame carries, and holds what passes at
// the moments a test names, so that the test has the server's answers (or the client's asks)
// in its hands: "the server has taken in the end of an upload, and its answer has not come
// yet" happens every time, not when a busy machine makes it happen. Data is never changed or
// reordered, only held back and let go. Shared memory is not set up through it (it does not
// pass credentials or file descriptors), so everything goes by the socket.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tandrel::test {

// The protocol's commands the tests look for (its client library keeps their numbers in a
// private header; they have stood since the protocol's first versions).
enum PulseCommand : std::uint32_t {
  kError = 0,
  kReply = 2,
  kCreateUploadStream = 15,
  kDeleteUploadStream = 16,
  kFinishUploadStream = 17,
  kPlaySample = 18,
  kRemoveSample = 19,
};

class PulseProxy {
 public:
  // Listens at `listenPath` for one client and joins it to the server at `serverPath`.
  PulseProxy(std::string listenPath, std::string serverPath)
      : listenPath_(std::move(listenPath)), serverPath_(std::move(serverPath)) {
    ::unlink(listenPath_.c_str());
    listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = Address(listenPath_);
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(listen_, 4) < 0) {
      error_ = "cannot listen at " + listenPath_ + ": " + std::strerror(errno);
      return;
    }
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) {
      error_ = "no pipe";
      return;
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~PulseProxy() {
    stop_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    for (int fd : {listen_, client_, server_, wake_[0], wake_[1]})
      if (fd >= 0) ::close(fd);
    ::unlink(listenPath_.c_str());
  }
  PulseProxy(const PulseProxy&) = delete;
  PulseProxy& operator=(const PulseProxy&) = delete;

  const std::string& Error() const { return error_; }

  // Once the client has sent `command`, what the server sends from then on is held.
  void HoldServerAfter(std::uint32_t command) {
    std::lock_guard lock(m_);
    holdServerAfter_ = command;
  }
  // The client's frame carrying `command`, and everything the client sends after it, is held.
  void HoldClientAt(std::uint32_t command) {
    std::lock_guard lock(m_);
    holdClientAt_ = command;
  }
  // Lets go of what is held, in order, and holds nothing more.
  void Release() {
    {
      std::lock_guard lock(m_);
      holdServerAfter_ = holdClientAt_ = kNone;
      serverHeld_ = clientHeld_ = false;
    }
    Wake();
  }

  // How many frames of `command` the client has sent on (or, held, has sent to the proxy).
  int Sent(std::uint32_t command) const {
    std::lock_guard lock(m_);
    const auto it = sent_.find(command);
    return it == sent_.end() ? 0 : it->second;
  }
  int Asked(std::uint32_t command) const {
    std::lock_guard lock(m_);
    const auto it = asked_.find(command);
    return it == asked_.end() ? 0 : it->second;
  }
  // How many answers to the client's `command` the server has sent, and how many of them the
  // client was given.
  int AnswersSent(std::uint32_t command) const { return Count(answersSent_, command); }
  int AnswersGiven(std::uint32_t command) const { return Count(answersGiven_, command); }
  bool ClientGone() const { return clientGone_; }

  // Waits until `done` holds (checked whenever a frame passes), at most `ms`.
  template <class F>
  bool WaitFor(F done, int ms) {
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done(); });
  }

 private:
  static constexpr std::uint32_t kNone = 0xffffffffu;
  static constexpr std::uint32_t kControl = 0xffffffffu;  // the channel of control frames
  static constexpr std::size_t kDescriptor = 20;           // five 32-bit words, big-endian

  struct Frame {
    std::vector<char> bytes;
    bool control = false;
    std::uint32_t command = kNone, tag = kNone;
  };
  // One direction: bytes read and not yet cut into frames, frames held.
  struct Flow {
    std::vector<char> in;
    std::deque<Frame> held;
  };

  static sockaddr_un Address(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    return addr;
  }
  static std::uint32_t Word(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return ntohl(v);
  }
  int Count(const std::map<std::uint32_t, int>& m, std::uint32_t command) const {
    std::lock_guard lock(m_);
    const auto it = m.find(command);
    return it == m.end() ? 0 : it->second;
  }
  void Wake() {
    const char c = 0;
    if (wake_[1] >= 0) (void)!::write(wake_[1], &c, 1);
  }

  // Cuts what was read into whole frames; a control frame's payload starts with its command
  // and tag, each a 32-bit word after a one-byte type.
  static std::vector<Frame> Cut(Flow& flow) {
    std::vector<Frame> frames;
    std::size_t at = 0;
    while (flow.in.size() - at >= kDescriptor) {
      const std::uint32_t length = Word(flow.in.data() + at);
      if (flow.in.size() - at < kDescriptor + length) break;
      Frame f;
      f.bytes.assign(flow.in.begin() + static_cast<long>(at), flow.in.begin() + static_cast<long>(at + kDescriptor + length));
      f.control = Word(f.bytes.data() + 4) == kControl;
      if (f.control && length >= 10) {
        f.command = Word(f.bytes.data() + kDescriptor + 1);
        f.tag = Word(f.bytes.data() + kDescriptor + 6);
      }
      frames.push_back(std::move(f));
      at += kDescriptor + length;
    }
    flow.in.erase(flow.in.begin(), flow.in.begin() + static_cast<long>(at));
    return frames;
  }

  static bool SendAll(int fd, const std::vector<char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Under the lock: what may pass now, passes.
  void Pass() {
    while (!clientHeld_ && !toServer_.held.empty()) {
      Frame& f = toServer_.held.front();
      if (f.control && holdClientAt_ != kNone && f.command == holdClientAt_) {
        clientHeld_ = true;
        break;
      }
      if (f.control) {
        ++sent_[f.command];
        asks_[f.tag] = f.command;
        if (holdServerAfter_ != kNone && f.command == holdServerAfter_) serverHeld_ = true;
      }
      if (server_ >= 0 && !SendAll(server_, f.bytes)) serverGone_ = true;
      toServer_.held.pop_front();
    }
    while (!serverHeld_ && !toClient_.held.empty()) {
      Frame& f = toClient_.held.front();
      if (f.control && (f.command == kReply || f.command == kError)) {
        const auto ask = asks_.find(f.tag);
        if (ask != asks_.end()) ++answersGiven_[ask->second];
      }
      if (client_ >= 0 && !clientGone_ && !SendAll(client_, f.bytes)) clientGone_ = true;
      toClient_.held.pop_front();
    }
    changed_.notify_all();
  }

  // Reads what `from` has; false at its end.
  bool Read(int from, Flow& flow, bool fromClient) {
    char buf[65536];
    const ssize_t n = ::recv(from, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    flow.in.insert(flow.in.end(), buf, buf + n);
    std::lock_guard lock(m_);
    for (Frame& f : Cut(flow)) {
      if (f.control && fromClient) ++asked_[f.command];
      if (f.control && !fromClient && (f.command == kReply || f.command == kError)) {
        const auto ask = asks_.find(f.tag);
        if (ask != asks_.end()) ++answersSent_[ask->second];
      }
      flow.held.push_back(std::move(f));
    }
    Pass();
    return true;
  }

  void Run() {
    while (!stop_) {
      std::vector<pollfd> fds{{wake_[0], POLLIN, 0}};
      if (client_ < 0 && !clientGone_) fds.push_back({listen_, POLLIN, 0});
      if (client_ >= 0 && !clientGone_) fds.push_back({client_, POLLIN, 0});
      if (server_ >= 0 && !serverGone_) fds.push_back({server_, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR) break;
      for (const pollfd& p : fds) {
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        if (p.fd == wake_[0]) {
          char drain[64];
          while (::read(wake_[0], drain, sizeof drain) > 0) {
          }
          std::lock_guard lock(m_);
          Pass();
        } else if (p.fd == listen_) {
          client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
          server_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
          sockaddr_un addr = Address(serverPath_);
          if (server_ < 0 || ::connect(server_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) serverGone_ = true;
        } else if (p.fd == client_) {
          if (!Read(client_, toServer_, true)) {
            std::lock_guard lock(m_);
            clientGone_ = true;
            changed_.notify_all();
          }
        } else if (p.fd == server_) {
          if (!Read(server_, toClient_, false)) serverGone_ = true;
        }
      }
      // The client is gone and all it sent has passed: the server sees it go, as it would
      // have seen the client itself go. What the server still sends is read to its end: a
      // socket closed with answers unread would be reset under the server, which might then
      // not take in the last of what it was sent.
      bool done;
      {
        std::lock_guard lock(m_);
        done = clientGone_ && toServer_.held.empty() && server_ >= 0 && !serverShut_;
      }
      if (done) {
        ::shutdown(server_, SHUT_WR);
        serverShut_ = true;
      }
      if (serverGone_ && server_ >= 0) {
        ::close(server_);
        server_ = -1;
      }
    }
  }

  const std::string listenPath_, serverPath_;
  int listen_ = -1, client_ = -1, server_ = -1;
  int wake_[2] = {-1, -1};
  std::string error_;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  mutable std::recursive_mutex m_;  // the counts are read inside WaitFor too
  std::condition_variable_any changed_;
  Flow toServer_, toClient_;
  std::uint32_t holdServerAfter_ = kNone, holdClientAt_ = kNone;
  bool serverHeld_ = false, clientHeld_ = false;
  bool serverShut_ = false;  // told that the client is gone
  std::atomic<bool> clientGone_{false}, serverGone_{false};
  std::map<std::uint32_t, std::uint32_t> asks_;  // the client's tag -> its command
  std::map<std::uint32_t, int> sent_, asked_, answersSent_, answersGiven_;
};

}  // namespace tandrel::test
