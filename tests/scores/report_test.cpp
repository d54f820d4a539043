// The result report to the score collector: sent once on every close of the name entry, with
// the exact bytes the collector reads, only when the key file named a group, and never in
// the way of the window closing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScoreWindowsFixture.h"
#include "app/Windows.h"
#include "framework/Framework.h"
#include "framework/net/EasyUDPSocket.h"
#include "scores/wEnterName.h"
#include "scores/wHighScores.h"

namespace {

using namespace scoretest;

std::string Header(std::uint32_t length, std::uint32_t command) {
  std::string s;
  for (std::uint32_t v : {length, command})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  return s;
}

class ReportTest : public ScoreWindowsTest {
 protected:
  void SetUp() override {
    ScoreWindowsTest::SetUp();
    mGlobals::bScoreCollectorActive = true;
    mGlobals::sScoreCollectorProgID = "Classroom7";
  }

  static const std::vector<fw::test::UdpDatagram>& Sent() { return fw::test::Recorded().udp; }
};

TEST_F(ReportTest, EnterSendsOneScrambledReportToTheGroup) {
  Enter(OpenEnterName(350), "Ann");
  ASSERT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  fw::test::Advance(2000);  // the high-score window's animations run; nothing more is sent

  // "Ann, Tandrel Typing 1.2, Numbers - Drop 100 - Easy, 350 Points", scrambled by the
  // collector's table: letters and digits replaced, everything else in place.
  const std::string scrambled = "S33, Yw3Xhvo YJyj3r 0.i, l2fBvhA - NhZy 0PP - UwAJ, MDP KZj3FA";
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].group, "Classroom7");
  EXPECT_EQ(Sent()[0].address, "235.216.96.136");
  EXPECT_EQ(Sent()[0].port, 5563);
  EXPECT_EQ(Sent()[0].command, 510);
  EXPECT_EQ(Sent()[0].bytes, Header(8 + 62, 510) + scrambled);
  EXPECT_EQ(mGlobals::mDecodeWordReverse(scrambled),
            "Ann, Tandrel Typing 1.2, Numbers - Drop 100 - Easy, 350 Points");
  EXPECT_EQ(fw::test::Recorded().udpLog,
            (std::vector<std::string>{"bind 5563", "join 235.216.96.136", "send 235.216.96.136:5563",
                                      "leave 235.216.96.136"}));
}

TEST_F(ReportTest, NameAndCategoryGoOutUnescaped) {
  mGlobals::sMode = "Fruits and Vegetables";
  mGlobals::sScoreCollectorProgID = "239.1.2.3";  // an address names itself
  Enter(OpenEnterName(-12), "Zoë, Jr");

  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].address, "239.1.2.3");
  const std::string plain = "Zoë, Jr, Tandrel Typing 1.2, Fruits and Vegetables - Drop 100 - Easy, -12 Points";
  EXPECT_EQ(Sent()[0].bytes, Header(static_cast<std::uint32_t>(8 + plain.size()), 510) +
                                 mGlobals::mEncodeWordReverse(plain));
}

TEST_F(ReportTest, QuittingWithAnEmptyNameStillReportsAndStoresNothing) {
  OpenEnterName(0);
  const Table before = CurrentTable();
  ASSERT_TRUE(fw::test::ChooseMenuItem("FileQuit"));
  fw::test::Settle();

  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  ASSERT_EQ(Sent().size(), 1u);
  const std::string data = Sent()[0].bytes.substr(8);
  EXPECT_EQ(data, ", Yw3Xhvo YJyj3r 0.i, l2fBvhA - NhZy 0PP - UwAJ, P KZj3FA");
  EXPECT_EQ(mGlobals::mDecodeWordReverse(data).rfind(", Tandrel Typing 1.2", 0), 0u);
  EXPECT_EQ(CurrentTable(), before);
}

TEST_F(ReportTest, NothingGoesOutWhenNoCollectorIsSetUp) {
  mGlobals::bScoreCollectorActive = false;  // the group name alone does not turn it on
  Enter(OpenEnterName(350), "Ann");
  EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(fw::test::Recorded().udpLog.empty());
}

TEST_F(ReportTest, APortThatCannotBeBoundDropsTheReportAndTheWindowStillCloses) {
  // Hold 127.0.0.1:5563 exclusively, so the report socket's bind fails for real.
  const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(5563);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(holder);
    GTEST_SKIP() << "port 5563 on loopback is in use here";
  }
  fw::test::SetUdpBackend(fw::test::UdpBackend::Loopback);

  Enter(OpenEnterName(350), "Ann");
  ::close(holder);

  EXPECT_EQ(fw::FindOpen<wEnterName>(), nullptr);
  EXPECT_NE(fw::FindOpen<wHighScores>(), nullptr);
  EXPECT_EQ(mGlobals::sHSDetail[0], "Ann, Numbers - Drop 100 - Easy");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(fw::test::Recorded().udpLog, std::vector<std::string>{"bind 5563"});
}

}  // namespace
