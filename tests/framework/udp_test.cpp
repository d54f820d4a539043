// The message socket: group addresses, the datagram layout a peer reads, what an unbound or
// failed socket does, cutting messages out of each sender's datagrams, and a real round trip
// over loopback.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/EasyUDPSocket.h"
#include "support/HeadlessTest.h"

namespace {

using fw::EasyUDPSocket;

// A socket that keeps what it hears, and can be fed datagrams as if they had arrived.
class Probe : public EasyUDPSocket {
 public:
  using EasyUDPSocket::DatagramArrived;

  struct Message {
    std::string from;
    std::int32_t command;
    std::string data;
    bool operator==(const Message&) const = default;
  };
  std::vector<int> errors;
  std::vector<Message> messages;

 protected:
  void Event_Error(int code) override { errors.push_back(code); }
  void Event_ReceivedMessage(const std::string& from, std::int32_t command, const std::string& data) override {
    messages.push_back({from, command, data});
  }
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

class UdpTest : public HeadlessTest {};

TEST_F(UdpTest, GroupAddressOfANameFollowsTheSharedRule) {
  const struct {
    const char* name;
    const char* address;
  } cases[] = {
      // Hashed: the lower-cased name, h = h * 31 + code wrapping in 32 bits, remainder by 2^24.
      {"abc", "232.121.218.196"},
      {"ABC", "232.121.218.196"},
      {"Abc", "232.121.218.196"},
      {"scores", "227.120.181.66"},  // negative sum: the remainder keeps its sign
      {"", "224.0.0.0"},
      {"Classroom7", "235.216.96.136"},
      {" Classroom7 ", "231.20.84.120"},  // blanks are part of the name
      // Already a class-D address: used unchanged, even when not written the usual way.
      {"239.1.2.3", "239.1.2.3"},
      {"239..1.1", "239..1.1"},
      {"224.0.0.0", "224.0.0.0"},
      {"0239.1.2.3", "0239.1.2.3"},
      // Not class-D: hashed like any other name.
      {"240.1.2.3", "238.138.120.244"},
      {"223.1.1.1", "226.207.14.120"},
      {"239.1.2", "235.211.123.190"},
      {"239.1.2.3.4", "226.40.109.84"},
      {"239.1.2.256", "239.37.132.136"},
      {" 239.1.2.3", "234.252.206.136"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EasyUDPSocket::HashGroupNameToIP(c.name), c.address);
  }
  // Beyond ASCII, letters are lower-cased too, so both spellings meet in one group.
  EXPECT_EQ(EasyUDPSocket::HashGroupNameToIP("ZÜRICH"), EasyUDPSocket::HashGroupNameToIP("zürich"));
}

TEST_F(UdpTest, ANameCanOnlySelectAMulticastAddress) {
  for (const char* name : {"127.0.0.1", "10.0.0.1", "255.255.255.255", "0.0.0.0", "../../etc/passwd",
                           "239.1.2.99999999999999999999", "a;rm -rf /", "\n\t", "€€€€€"}) {
    SCOPED_TRACE(name);
    const std::string address = EasyUDPSocket::HashGroupNameToIP(name);
    EXPECT_TRUE(EasyUDPSocket::IsClassDAddress(address)) << address;
  }
}

TEST_F(UdpTest, PacketIsLengthCommandAndDataBigEndian) {
  const struct {
    std::int32_t command;
    std::string data;
    std::string bytes;
  } cases[] = {
      {510, "abc", Bytes({0, 0, 0, 11, 0, 0, 0x01, 0xFE, 'a', 'b', 'c'})},
      {510, "", Bytes({0, 0, 0, 8, 0, 0, 0x01, 0xFE})},
      // The length counts UTF-8 bytes: one character of two bytes gives 10.
      {1, "é", Bytes({0, 0, 0, 10, 0, 0, 0, 1, 0xC3, 0xA9})},
      {-2, std::string("\0x", 2), Bytes({0, 0, 0, 10, 0xFF, 0xFF, 0xFF, 0xFE, 0, 'x'})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(EasyUDPSocket::CreatePacket(c.command, c.data), c.bytes);
  }
  // Data that no datagram can carry is refused rather than framed with a wrong length.
  EXPECT_EQ(EasyUDPSocket::CreatePacket(1, std::string(EasyUDPSocket::kMaxDatagramBytes - 8, 'x')).size(),
            EasyUDPSocket::kMaxDatagramBytes);
  EXPECT_EQ(EasyUDPSocket::CreatePacket(1, std::string(EasyUDPSocket::kMaxDatagramBytes - 7, 'x')), "");
}

TEST_F(UdpTest, BoundSocketSendsOneDatagramToTheGroupAtItsOwnPort) {
  Probe s;
  s.Bind(5563);
  EXPECT_TRUE(s.IsConnected());
  EXPECT_TRUE(s.SendToSelf());
  EXPECT_EQ(s.RouterHops(), 255);
  s.Register("scores");
  s.SendMessageToGroup("scores", 510, "abc");
  s.Unregister("scores");
  s.SendMessageToIndividual("127.0.0.1", 7, "");

  const auto& sent = fw::test::Recorded().udp;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].group, "scores");
  EXPECT_EQ(sent[0].address, "227.120.181.66");
  EXPECT_EQ(sent[0].port, 5563);
  EXPECT_EQ(sent[0].command, 510);
  EXPECT_EQ(sent[0].bytes, Bytes({0, 0, 0, 11, 0, 0, 0x01, 0xFE, 'a', 'b', 'c'}));
  EXPECT_EQ(sent[1].address, "127.0.0.1");
  EXPECT_EQ(sent[1].bytes, Bytes({0, 0, 0, 8, 0, 0, 0, 7}));
  EXPECT_EQ(fw::test::Recorded().udpLog,
            (std::vector<std::string>{"bind 5563", "join 227.120.181.66", "send 227.120.181.66:5563",
                                      "leave 227.120.181.66", "send 127.0.0.1:5563"}));
  EXPECT_TRUE(s.errors.empty());
  EXPECT_EQ(s.LastErrorCode(), EasyUDPSocket::NoError);
}

TEST_F(UdpTest, UnboundOrFailedSocketDoesNothingAndOnlyTheFailedBindReports) {
  Probe never;
  never.Register("scores");
  never.SendMessageToGroup("scores", 510, "abc");
  never.Unregister("scores");
  EXPECT_TRUE(never.errors.empty());

  Probe failed;
  failed.Bind(70000);
  EXPECT_FALSE(failed.IsConnected());
  EXPECT_EQ(failed.errors, std::vector<int>{EasyUDPSocket::InvalidPort});
  EXPECT_TRUE(failed.SendToSelf());  // set all the same
  EXPECT_EQ(failed.RouterHops(), 255);
  failed.Register("scores");
  failed.SendMessageToGroup("scores", 510, "abc");
  failed.Unregister("scores");
  EXPECT_EQ(failed.errors.size(), 1u);

  EXPECT_TRUE(fw::test::Recorded().udp.empty());
  EXPECT_EQ(fw::test::Recorded().udpLog, std::vector<std::string>{"bind 70000"});
}

TEST_F(UdpTest, OversizedMessageIsReportedNotSent) {
  Probe s;
  s.Bind(5563);
  s.SendMessageToGroup("scores", 1, std::string(EasyUDPSocket::kMaxDatagramBytes, 'x'));
  EXPECT_EQ(s.errors, std::vector<int>{EasyUDPSocket::DatagramTooLarge});
  EXPECT_TRUE(fw::test::Recorded().udp.empty());
}

TEST_F(UdpTest, MessagesAreCutPerSenderAcrossAndWithinDatagrams) {
  Probe s;
  const std::string m1 = EasyUDPSocket::CreatePacket(1, "one");
  const std::string m2 = EasyUDPSocket::CreatePacket(2, "");
  const std::string m3 = EasyUDPSocket::CreatePacket(3, "three");

  // Two whole messages and the first 5 bytes of a third in one datagram.
  s.DatagramArrived("10.0.0.5", m1 + m2 + m3.substr(0, 5));
  EXPECT_EQ(s.messages, (std::vector<Probe::Message>{{"10.0.0.5", 1, "one"}, {"10.0.0.5", 2, ""}}));
  // Another sender's bytes never complete it.
  s.DatagramArrived("10.0.0.6", m3.substr(5));
  EXPECT_EQ(s.messages.size(), 2u);
  // The rest from the same sender, one byte at a time.
  for (char c : m3.substr(5)) s.DatagramArrived("10.0.0.5", std::string(1, c));
  ASSERT_EQ(s.messages.size(), 3u);
  EXPECT_EQ(s.messages[2], (Probe::Message{"10.0.0.5", 3, "three"}));
}

TEST_F(UdpTest, BytesThatCannotStartAMessageAreDroppedAndTheSenderRecovers) {
  Probe s;
  for (const std::string& garbage :
       {Bytes({0, 0, 0, 7, 'x'}), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), Bytes({0x7F, 0xFF, 0xFF, 0xFF, 1})}) {
    s.DatagramArrived("10.0.0.5", garbage);
    s.DatagramArrived("10.0.0.5", EasyUDPSocket::CreatePacket(9, "ok"));
  }
  EXPECT_EQ(s.messages, std::vector<Probe::Message>(3, {"10.0.0.5", 9, "ok"}));
  // Fewer than four bytes wait for more.
  s.DatagramArrived("10.0.0.7", Bytes({0, 0}));
  s.DatagramArrived("10.0.0.7", Bytes({0, 8, 0, 0, 0, 4}));
  EXPECT_EQ(s.messages.back(), (Probe::Message{"10.0.0.7", 4, ""}));
}

TEST_F(UdpTest, HandlerThatDropsTheSocketEndsTheDelivery) {
  // Lets go of itself on the first message, as an owner may.
  class OneShot : public EasyUDPSocket {
   public:
    explicit OneShot(int& heard) : heard_(heard) {}
    using EasyUDPSocket::DatagramArrived;

   protected:
    void Event_ReceivedMessage(const std::string&, std::int32_t, const std::string&) override {
      ++heard_;
      delete this;
    }

   private:
    int& heard_;
  };
  int heard = 0;
  auto* s = new OneShot(heard);
  s->DatagramArrived("10.0.0.5", EasyUDPSocket::CreatePacket(1, "a") + EasyUDPSocket::CreatePacket(2, "b"));
  EXPECT_EQ(heard, 1);
}

TEST_F(UdpTest, LoopbackRoundTripThroughARealSocket) {
  fw::test::SetUdpBackend(fw::test::UdpBackend::Loopback);
  Probe s;
  s.Bind(0);  // any free port: the message comes back to this socket's own port
  if (!s.IsConnected()) GTEST_SKIP() << "no UDP socket on 127.0.0.1 here";
  ASSERT_NE(s.Port(), 0);
  s.Register("scores");
  s.SendMessageToGroup("scores", 510, "héllo");
  s.Unregister("scores");

  // Loopback delivery is immediate in practice; the bound only keeps a broken stack from
  // hanging the suite.
  for (int i = 0; i < 1000 && s.messages.empty(); ++i) {
    s.Poll();
    if (s.messages.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0], (Probe::Message{"127.0.0.1", 510, "héllo"}));
  EXPECT_TRUE(s.errors.empty());
  ASSERT_EQ(fw::test::Recorded().udp.size(), 1u);
  EXPECT_EQ(fw::test::Recorded().udp[0].address, "227.120.181.66");
}

TEST_F(UdpTest, AMessageArrivingDuringAWaitIsRaisedAfterIt) {
  fw::test::SetUdpBackend(fw::test::UdpBackend::Loopback);
  class Listener : public Probe {
   public:
    bool waiting = false;
    bool heardWhileWaiting = false;

   protected:
    void Event_ReceivedMessage(const std::string& from, std::int32_t command, const std::string& data) override {
      heardWhileWaiting = heardWhileWaiting || waiting;
      Probe::Event_ReceivedMessage(from, command, data);
    }
  };
  Listener s;
  s.Bind(0);
  if (!s.IsConnected()) GTEST_SKIP() << "no UDP socket on 127.0.0.1 here";
  s.SendMessageToGroup("scores", 7, "late");

  // The wait pumps events long enough for the datagram to be there.
  s.waiting = true;
  for (int i = 0; i < 20; ++i) {
    fw::test::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  s.waiting = false;
  EXPECT_FALSE(s.heardWhileWaiting);
  for (int i = 0; i < 1000 && s.messages.empty(); ++i) {
    fw::test::Settle();
    if (s.messages.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0].data, "late");
  EXPECT_FALSE(s.heardWhileWaiting);
}

}  // namespace
