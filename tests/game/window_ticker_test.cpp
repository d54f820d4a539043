// The typed-key ticker under the play field.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/Resources.h"
#include "framework/audio/Sound.h"

using fw::test::Advance;

namespace {

class TickerTest : public WindowTest {
 protected:
  static std::vector<std::string> Ticker(const wMain& w) {
    return {w.stHud1.Text(), w.stHud2.Text(), w.stHud3.Text(), w.stHud4.Text(), w.stHud5.Text()};
  }
};

using Texts = std::vector<std::string>;

TEST_F(TickerTest, SixKeysBetweenTicksPushTheFirstOut) {
  for (bool soundOn : {true, false}) {
    fw::test::Reset();
    mGlobals::bSoundOn = soundOn;
    wMain& w = Open("Drop 100");
    Advance(2000);  // the loop runs; its next tick is 150 ms away
    sndType().SetVolume(30);

    fw::test::TypeText(w.EditField1, "abcdef");
    EXPECT_EQ(Ticker(w), (Texts{"f", "e", "d", "c", "b"}));
    EXPECT_EQ(w.EditField1.Text(), "abcdef");  // every key reaches the field
    EXPECT_EQ(Plays("sndType"), soundOn ? 6 : 0);
    EXPECT_EQ(sndType().Volume(), 100);

    Advance(150);  // a loop tick drains one place
    EXPECT_EQ(Ticker(w), (Texts{"", "f", "e", "d", "c"}));
  }
}

TEST_F(TickerTest, KeysDuringTheStartPauseOnlyEnterThroughTheField) {
  wMain& w = Open("Drop 100");
  fw::test::TypeText(w.EditField1, "ab");
  Advance(1500);
  EXPECT_EQ(Ticker(w), (Texts{"b", "a", "", "", ""}));
}

TEST_F(TickerTest, AfterTheRoundKeysLeaveTheTickerAlone) {
  wMain& w = Open("Infinite Drop");
  Advance(2000);
  fw::test::TypeText(w.EditField1, "ab");
  fw::test::Click(w.cvEndGame);
  const int clicks = Plays("sndType");
  const Texts before = Ticker(w);

  fw::test::TypeText(w.EditField1, "xyz123");
  EXPECT_EQ(Ticker(w), before);
  EXPECT_EQ(Plays("sndType"), clicks);
  EXPECT_EQ(w.EditField1.Text(), "abxyz123");  // the end button leaves the field writable
  EXPECT_FALSE(w.EditField1_KeyDown("q"));
}

}  // namespace
