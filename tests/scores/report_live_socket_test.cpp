// The result report on the live socket, as a score collector on the group hears it: the bytes,
// the source port, the hop limit and the group it was sent to, and the socket's own options
// and membership as the system has them.
//
// These tests send real multicast, so they run only inside a private network namespace whose
// one interface is loopback: ctest runs them through tests/support/in-private-network, and
// each test checks where it is before anything is sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ScoreWindowsFixture.h"
#include "framework/Framework.h"
#include "scores/myEasyUDPSocket.h"
#include "scores/wEnterName.h"

namespace {

using namespace scoretest;

// "Classroom7", the group the key file names, hashes to this address.
constexpr char kGroupName[] = "Classroom7";
constexpr char kGroupAddress[] = "235.216.96.136";
constexpr int kPort = 5563;

std::string Header(std::uint32_t length, std::uint32_t command) {
  std::string s;
  for (std::uint32_t v : {length, command})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  return s;
}

std::string NetworkNamespaceOf(const char* pid) {
  char link[256] = {};
  const std::string path = std::string("/proc/") + pid + "/ns/net";
  const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : std::string();
}

// Members of the group on this network namespace's interfaces, as the system counts them.
int GroupUsers(const char* group) {
  in_addr a{};
  ::inet_pton(AF_INET, group, &a);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", a.s_addr);  // the kernel prints the raw network-order word
  std::ifstream igmp("/proc/net/igmp");
  std::string word;
  while (igmp >> word) {
    if (word == hex) {
      int users = 0;
      igmp >> users;
      return users;
    }
  }
  return 0;
}

struct Datagram {
  std::string bytes;
  int sourcePort = 0;
  int ttl = -1;
  std::string destination;
};

// A score collector's ear: bound to the port on every address, joined to the group, hearing
// only groups it joined itself.
class GroupReceiver {
 public:
  GroupReceiver(const char* group, int port) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1, off = 0;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    ip_mreq join{};
    ::inet_pton(AF_INET, group, &join.imr_multiaddr);
    join.imr_interface.s_addr = htonl(INADDR_ANY);
    ready_ = fd_ >= 0 && ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
             ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
             ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off) == 0 &&
             ::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) == 0 &&
             ::setsockopt(fd_, IPPROTO_IP, IP_RECVTTL, &on, sizeof on) == 0 &&
             ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0;
  }
  ~GroupReceiver() {
    if (fd_ >= 0) ::close(fd_);
  }
  GroupReceiver(const GroupReceiver&) = delete;
  GroupReceiver& operator=(const GroupReceiver&) = delete;

  bool Ready() const { return ready_; }

  // The next datagram, or nothing within the time.
  std::optional<Datagram> Next(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return std::nullopt;
    char data[65536];
    alignas(cmsghdr) char control[256];
    sockaddr_in from{};
    iovec io{data, sizeof data};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_, &msg, 0);
    if (n < 0) return std::nullopt;

    Datagram d;
    d.bytes.assign(data, static_cast<std::size_t>(n));
    d.sourcePort = ntohs(from.sin_port);
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != IPPROTO_IP) continue;
      if (c->cmsg_type == IP_TTL) {
        int ttl = 0;
        std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
        d.ttl = ttl;
      } else if (c->cmsg_type == IP_PKTINFO) {
        in_pktinfo info{};
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &info.ipi_addr, text, sizeof text);
        d.destination = text;
      }
    }
    return d;
  }

 private:
  int fd_ = -1;
  bool ready_ = false;
};

class PrivateNetworkTest : public ScoreWindowsTest {
 protected:
  void SetUp() override {
    ScoreWindowsTest::SetUp();
    if (!std::getenv("TANDREL_PRIVATE_NETWORK"))
      GTEST_SKIP() << "sends real multicast: runs only inside a private network namespace "
                      "(ctest runs it through tests/support/in-private-network)";
    // Nothing is sent unless loopback is the one interface of a namespace of our own.
    ASSERT_TRUE(fw::test::OnlyLoopbackNetwork()) << "an interface besides loopback is here: nothing is sent";
    const std::string own = NetworkNamespaceOf("self"), init = NetworkNamespaceOf("1");
    if (!own.empty() && !init.empty()) {
      ASSERT_NE(own, init) << "not a network namespace of our own";
    }
    ASSERT_TRUE(fw::test::SetUdpBackend(fw::test::UdpBackend::Live));
    mGlobals::bScoreCollectorActive = true;
    mGlobals::sScoreCollectorProgID = kGroupName;
  }
};

TEST_F(PrivateNetworkTest, TheCollectorOnTheGroupHearsTheReport) {
  GroupReceiver collector(kGroupAddress, kPort);
  ASSERT_TRUE(collector.Ready());

  Enter(OpenEnterName(350), "Ann");

  // "Ann, Tandrel Typing 1.2, Numbers - Drop 100 - Easy, 350 Points", scrambled.
  const std::string scrambled = "S33, Yw3Xhvo YJyj3r 0.i, l2fBvhA - NhZy 0PP - UwAJ, MDP KZj3FA";
  const std::optional<Datagram> heard = collector.Next(2000);
  ASSERT_TRUE(heard.has_value()) << "no report arrived";
  EXPECT_EQ(heard->bytes, Header(8 + 62, 510) + scrambled);
  EXPECT_EQ(heard->sourcePort, kPort);
  EXPECT_EQ(heard->ttl, 255);
  EXPECT_EQ(heard->destination, kGroupAddress);
  EXPECT_FALSE(collector.Next(200).has_value()) << "the report arrived twice";

  ASSERT_EQ(fw::test::Recorded().udp.size(), 1u);
  EXPECT_TRUE(fw::test::Recorded().udp[0].sendToSelf);  // as the system has it
  EXPECT_EQ(fw::test::Recorded().udpLog,
            (std::vector<std::string>{"bind 5563", "join 235.216.96.136", "send 235.216.96.136:5563",
                                      "leave 235.216.96.136"}));
}

TEST_F(PrivateNetworkTest, TheSocketsOptionsAndMembershipReachTheSystem) {
  GroupReceiver collector(kGroupAddress, kPort);
  ASSERT_TRUE(collector.Ready());
  ASSERT_EQ(GroupUsers(kGroupAddress), 1);  // the collector alone

  const struct {
    bool sendToSelf;
    int hops;
  } cases[] = {{true, 255}, {false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "send to self " << c.sendToSelf << ", hops " << c.hops);
    fw::test::Recorded().udp.clear();
    myEasyUDPSocket s;
    s.Bind(kPort);
    ASSERT_TRUE(s.IsConnected());
    s.SetSendToSelf(c.sendToSelf);
    s.SetRouterHops(c.hops);
    s.Register(kGroupName);
    EXPECT_EQ(GroupUsers(kGroupAddress), 2);
    s.SendMessageToGroup(kGroupName, 510, "abc");
    s.Unregister(kGroupName);
    EXPECT_EQ(GroupUsers(kGroupAddress), 1);

    // Loopback is this namespace's only way out, so the collector hears it either way.
    const std::optional<Datagram> heard = collector.Next(2000);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->bytes, Header(11, 510) + "abc");
    EXPECT_EQ(heard->ttl, c.hops);
    ASSERT_EQ(fw::test::Recorded().udp.size(), 1u);
    EXPECT_EQ(fw::test::Recorded().udp[0].sendToSelf, c.sendToSelf);
    EXPECT_EQ(fw::test::Recorded().udp[0].routerHops, c.hops);
  }
}

}  // namespace
