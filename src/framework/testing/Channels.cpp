// The message channels of the headless world: a fake that touches no network, a real socket
// pinned to loopback, and the live socket where loopback is the one network interface.
#include <net/if.h>

#include "framework/EasyUDPSocket.h"
#include "framework/platform/NetworkChannel.h"
#include "framework/testing/HeadlessPlatform.h"

namespace fw::test {

namespace {

// Binds at once, sends nothing anywhere, never receives; keeps the options it is given.
class FakeChannel final : public platform::MessageChannel {
 public:
  int Bind(int port) override {
    port_ = port;
    return EasyUDPSocket::NoError;
  }
  int Port() const override { return port_; }
  bool ChangeMembership(std::uint32_t, bool) override { return true; }
  void SetSendToSelf(bool on) override { sendToSelf_ = on; }
  void SetRouterHops(int hops) override { hops_ = hops; }
  bool SendsToSelf() const override { return sendToSelf_; }
  int RouterHopsNow() const override { return hops_; }
  void Send(const std::string&, std::uint32_t, int) override {}
  std::vector<std::pair<std::string, std::string>> Receive(int) override { return {}; }

 private:
  int port_ = 0;
  bool sendToSelf_ = false;
  int hops_ = 0;
};

// A real socket that nothing can leave the machine through: bound to 127.0.0.1, every
// datagram sent to 127.0.0.1, no group membership taken.
class LoopbackChannel final : public platform::NetworkChannel {
 protected:
  QHostAddress BindAddress() const override { return QHostAddress(QHostAddress::LocalHost); }
  bool TakesMembership() const override { return false; }
  QHostAddress Destination(std::uint32_t) const override { return QHostAddress(QHostAddress::LocalHost); }
};

}  // namespace

std::unique_ptr<platform::MessageChannel> NewChannel(UdpBackend backend) {
  switch (backend) {
    case UdpBackend::Loopback:
      return std::make_unique<LoopbackChannel>();
    case UdpBackend::Live:
      // Looked at again for every socket: a test must never reach a real network.
      if (OnlyLoopbackNetwork()) return std::make_unique<platform::NetworkChannel>();
      break;
    case UdpBackend::Recording:
      break;
  }
  return std::make_unique<FakeChannel>();
}

bool OnlyLoopbackNetwork() {
  // The kernel's own list for this process's network namespace (unlike /sys, which shows the
  // namespace it was mounted in).
  struct if_nameindex* names = ::if_nameindex();
  if (!names) return false;
  bool loopbackOnly = true;
  int count = 0;
  for (struct if_nameindex* n = names; n->if_index != 0 && n->if_name; ++n, ++count) {
    if (std::string(n->if_name) != "lo") loopbackOnly = false;
  }
  ::if_freenameindex(names);
  return loopbackOnly && count == 1;
}

}  // namespace fw::test
