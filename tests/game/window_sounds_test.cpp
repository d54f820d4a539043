// The round's sounds: the sound setting, and the waits that let a sound be heard out before the
// round's window switches to name entry or goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "app/Resources.h"
#include "framework/audio/Plays.h"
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

// The live output sounds a fixed number of plays at once, as a mixer's channels, and a play past
// them is not heard. With the game's own sounds, a quick player (15 keys a second, every word
// typed, words answered by a sound or spoken) holds only a few at once.
class SoundLoadTest : public WindowTest {};

TEST_F(SoundLoadTest, AQuickPlayerHoldsFewOfTheOutputsChannels) {
  for (const bool spoken : {true, false}) {
    SCOPED_TRACE(spoken ? "words spoken" : "words answered by a sound");
    fw::test::Reset();
    FreshGameState();
    roundsetup::Choose("Animals", "Infinite Drop", "Hard");
    mGlobals::bSpeakingLevel = spoken;
    wMain& w = Open("Infinite Drop");
    std::string typing;  // what is left of the word being typed
    for (int step = 0; step < 45 * 15; ++step) {
      fw::test::Advance(67);
      if (typing.empty()) {
        for (int i = 0; i < wMain::kSlots && typing.empty(); ++i)
          if (w.sWordsInPlayStatus[i] == wMain::kStatusOnscreen) typing = w.sWordsInPlayWord[i];
        if (typing.empty()) typing = "1";  // in no word: a key sound alone
      }
      fw::test::TypeText(w.EditField1, typing.substr(0, 1));
      typing.erase(0, 1);
    }
    // When each recorded play is heard to its end, and the most that sound at once.
    std::map<std::string, int> lengthMs;
    for (fw::Sound* s : {&sndStart(), &sndSelect(), &sndType(), &sndBegin(), &sndWordFall(), &sndTypedNoSpeak(),
                         &sndMissed(), &sndGameOver(), &sndSuccess()})
      lengthMs[s->Name()] = s->DurationMs();
    std::vector<std::pair<long long, int>> edges;
    for (const fw::test::SoundPlay& p : Recorded().sounds) {
      ASSERT_GT(lengthMs[p.name], 0) << p.name;
      edges.emplace_back(p.atMs, 1);
      edges.emplace_back(p.atMs + lengthMs[p.name], -1);
    }
    std::sort(edges.begin(), edges.end());
    int held = 0, most = 0;
    for (const auto& [ms, change] : edges) most = std::max(most, held += change);
    // A spoken word sounds one at a time, on a channel kept for it.
    std::printf("%s: %zu plays, %zu words spoken, at most %d sounds at once\n", spoken ? "spoken" : "answered",
                Recorded().sounds.size(), Recorded().spoken.size(), most);
    EXPECT_GT(Plays("sndType"), 500);
    EXPECT_GT(spoken ? Recorded().spoken.size() : static_cast<std::size_t>(Plays("sndTypedNoSpeak")), 30u);
    EXPECT_LE(most, static_cast<int>(fw::detail::audio::Plays::Limits{}.channels) / 2);
  }
}
