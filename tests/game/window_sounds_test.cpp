// The round's sounds: the sound setting, and the waits that let a sound be heard out before the
// round's window switches to name entry or goes away.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "app/Resources.h"
#include "loop_fixture.h"
#include "scores/wEnterName.h"

namespace {

using fw::test::Recorded;

using SoundSettingTest = LoopTest;

TEST_F(SoundSettingTest, AWordComesOnWithItsSoundOnlyWhileSoundIsOn) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    Restart();
    mGlobals::bSoundOn = soundOn;
    wMain& w = OpenHeld();
    w.sWordsInPlayWord[10] = "emu";
    fw::test::ScriptRandom(*w.rRandom, {5, 10});

    w.tmrMainGameLoopInfiniteDrop_Action();

    ASSERT_EQ(w.sWordsInPlayStatus[10], wMain::kStatusOnscreen);  // the word did come on
    EXPECT_EQ(Plays("sndWordFall"), soundOn ? 1 : 0);
    if (!soundOn) {
      EXPECT_TRUE(Recorded().sounds.empty());
    }
  }
}

class SoundWaitTest : public WindowTest {};

TEST_F(SoundWaitTest, ContinueLetsTheBeginSoundEndBeforeNameEntryOpens) {
  wMain& w = Open("Infinite Drop");
  fw::test::Advance(2000);
  fw::test::Click(w.cvEndGame);

  int nameEntries = 0;
  bool beginStillPlaying = false;
  fw::test::OnWindowOpen([&](fw::Window& opening) {
    if (dynamic_cast<wEnterName*>(&opening) == nullptr) return;
    ++nameEntries;
    beginStillPlaying = sndBegin().IsPlaying();
  });
  fw::test::SetSoundPlayingPolls("sndBegin", 4);

  fw::test::Click(w.cvPlayAgain);
  fw::test::Settle();

  EXPECT_EQ(Plays("sndBegin"), 1);
  EXPECT_EQ(nameEntries, 1);
  EXPECT_FALSE(beginStillPlaying);
}

// Each sound a round may have started is heard out when the window closes.
TEST_F(SoundWaitTest, ClosingTheRoundWaitsForEachOfItsSounds) {
  using Getter = fw::Sound& (*)();
  const struct {
    const char* name;
    Getter sound;
  } sounds[] = {
      {"sndSuccess", sndSuccess},   {"sndType", sndType},
      {"sndMissed", sndMissed},     {"sndGameOver", sndGameOver},
      {"sndBegin", sndBegin},       {"sndWordFall", sndWordFall},
      {"sndTypedNoSpeak", sndTypedNoSpeak},
  };
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.name);
    fw::test::Reset();
    Open("Infinite Drop");
    fw::test::Advance(2000);
    fw::test::SetSoundPlayingPolls(s.name, 4);
    // Still playing as the round ends ("End This Round" plays the game-over sound itself).
    if (std::string(s.name) != "sndGameOver") s.sound().Play();

    ASSERT_TRUE(fw::test::ChooseMenuItem("FileEndThisRound"));
    fw::test::Settle();

    ASSERT_FALSE(MainOpen());
    EXPECT_FALSE(s.sound().IsPlaying());
  }
}

}  // namespace
