// Sounds: the WAV header gives the length; headless plays are recorded; waits are bounded.
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "support/HeadlessTest.h"
#include "support/TestFiles.h"
#include "support/WavBytes.h"

namespace {

class Sounds : public HeadlessTest {
 protected:
  std::string Path(const std::string& name) const { return fw::test::TempRoot() + "/" + name; }

  // A PCM WAV file with `dataBytes` bytes of silence; `extraChunk` puts an odd-sized chunk
  // before "fmt " as some editors do.
  std::string WriteWav(const std::string& name, std::uint32_t sampleRate, std::uint16_t channels,
                       std::uint32_t dataBytes, bool extraChunk = false) const {
    std::string b;
    const auto u16 = [&](std::uint32_t v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    b += "RIFF";
    u32(0);  // real files get this wrong often enough; the reader does not need it
    b += "WAVE";
    if (extraChunk) {
      b += "LIST";
      u32(3);
      b += "abc";
      b += '\0';  // pad byte
    }
    b += "fmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * channels * 2);
    u16(channels * 2);
    u16(16);
    b += "data";
    u32(dataBytes);
    b += std::string(dataBytes, '\0');
    std::ofstream(Path(name), std::ios::binary) << b;
    return Path(name);
  }
};

class SoundWindow : public fw::Window {};

// A WAV file of any format tag and sample size; `declaredBytes` in the data chunk's header may
// promise more than `dataBytes` that follow, as in a file cut off while it was copied.
std::string WavBytes(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     std::uint32_t dataBytes, std::uint32_t declaredBytes) {
  return WavHeader(tag, channels, rate, bits, declaredBytes) + std::string(dataBytes, '\x10');
}

TEST_F(Sounds, OpenReadsTheLengthFromTheHeader) {
  auto s = fw::Sound::Open(WriteWav("sndType.wav", 8000, 1, 8000));  // 16000 bytes a second
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DurationMs(), 500);
  EXPECT_EQ(s->Name(), "sndType");
  EXPECT_FALSE(s->IsNil());
  EXPECT_EQ(s->Volume(), 100);

  auto stereo = fw::Sound::Open(WriteWav("sndBegin.wav", 22050, 2, 88200 * 2, true));
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->DurationMs(), 2000);
}

TEST_F(Sounds, OpenRefusesWhatIsNotAWavFile) {
  EXPECT_EQ(fw::Sound::Open(Path("missing.wav")), nullptr);
  EXPECT_EQ(fw::Sound::Open(fw::test::TempRoot()), nullptr);  // a folder
  std::ofstream(Path("text.wav")) << "just some text, long enough to look like a header";
  EXPECT_EQ(fw::Sound::Open(Path("text.wav")), nullptr);
  std::ofstream(Path("cut.wav"), std::ios::binary) << std::string("RIFF\0\0\0\0WAVEfmt ", 16);
  EXPECT_EQ(fw::Sound::Open(Path("cut.wav")), nullptr);
  // A named pipe is not read, even when something writes a sound into it: opening it must not
  // wait for a writer.
  ASSERT_EQ(mkfifo(Path("pipe.wav").c_str(), 0600), 0);
  PipeFeeder feeder({{Path("pipe.wav"), WavBytes(1, 1, 8000, 16, 800, 800)}});
  EXPECT_EQ(fw::Sound::Open(Path("pipe.wav")), nullptr);
}

// What the game can play: uncompressed samples of the usual sizes, as integers or floats, up to
// 8 channels at 4 to 192 kHz, and at most 30 s of them. A cut-off file plays what is there; a
// compressed or damaged one is silent rather than noise or an endless wait.
TEST_F(Sounds, OpenDecodesUncompressedFormatsOnly) {
  struct Case {
    const char* what;
    std::uint16_t tag, channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint32_t dataBytes, declaredBytes;
    int durationMs;  // -1: refused
  };
  const Case cases[] = {
      {"8-bit", 1, 1, 8000, 8, 4000, 4000, 500},
      {"16-bit stereo", 1, 2, 22050, 16, 88200, 88200, 1000},
      {"24-bit", 1, 1, 10000, 24, 30000, 30000, 1000},
      {"32-bit float", 3, 1, 10000, 32, 20000, 20000, 500},
      {"extensible 16-bit", 0xFFFE, 2, 8000, 16, 16000, 16000, 500},
      {"cut off after a fifth", 1, 1, 10000, 16, 4000, 20000, 200},
      {"no samples at all", 1, 1, 8000, 16, 0, 0, 0},
      {"8 channels", 1, 8, 8000, 16, 128000, 128000, 1000},
      {"4 kHz", 1, 1, 4000, 16, 8000, 8000, 1000},
      {"192 kHz", 1, 1, 192000, 16, 38400, 38400, 100},
      {"40 s, cut at 30 s", 1, 1, 4000, 16, 320000, 320000, 30000},
      {"compressed (ADPCM)", 2, 1, 8000, 4, 4000, 4000, -1},
      {"compressed (mu-law)", 7, 1, 8000, 8, 4000, 4000, -1},
      {"12-bit", 1, 1, 8000, 12, 4000, 4000, -1},
      {"no channels", 1, 0, 8000, 16, 4000, 4000, -1},
      {"9 channels", 1, 9, 8000, 16, 144000, 144000, -1},
      {"1 Hz: a second of sound would last an hour", 1, 1, 1, 16, 4000, 4000, -1},
      {"below 4 kHz", 1, 1, 3999, 16, 4000, 4000, -1},
      {"above 192 kHz", 1, 1, 192001, 16, 4000, 4000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(Path("sndCase.wav"), std::ios::binary)
        << WavBytes(c.tag, c.channels, c.rate, c.bits, c.dataBytes, c.declaredBytes);
    auto s = fw::Sound::Open(Path("sndCase.wav"));
    if (c.durationMs < 0) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DurationMs(), c.durationMs);
  }
  std::ofstream(Path("empty.wav"), std::ios::binary).flush();
  EXPECT_EQ(fw::Sound::Open(Path("empty.wav")), nullptr);
}

TEST_F(Sounds, PlaysAreRecordedWithVolumeAndTime) {
  auto s = fw::Sound::Open(WriteWav("sndMissed.wav", 8000, 1, 800));
  ASSERT_NE(s, nullptr);
  s->Play();
  fw::test::Advance(150);
  s->SetVolume(40);
  s->Play();
  s->SetVolume(250);
  EXPECT_EQ(s->Volume(), 100);

  const auto& plays = fw::test::Recorded().sounds;
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].name, "sndMissed");
  EXPECT_EQ(plays[0].volume, 100);
  EXPECT_EQ(plays[0].atMs, 0);
  EXPECT_EQ(plays[1].volume, 40);
  EXPECT_EQ(plays[1].atMs, 150);
  EXPECT_EQ(fw::test::Recorded().CountSounds("sndMissed"), 2);
  EXPECT_FALSE(s->IsPlaying());  // nothing scripted: over at once
}

TEST_F(Sounds, SilentStandInNeverPlays) {
  auto s = fw::Sound::Silent("sndSuccess");
  EXPECT_TRUE(s->IsNil());
  EXPECT_EQ(s->Name(), "sndSuccess");
  fw::test::SetSoundPlayingPolls("sndSuccess", 5);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(fw::test::Recorded().sounds.empty());
}

TEST_F(Sounds, ScriptedPollsApplyToTheNextPlayOnly) {
  auto s = fw::Sound::Open(WriteWav("sndBegin.wav", 8000, 1, 800));
  ASSERT_NE(s, nullptr);
  fw::test::SetSoundPlayingPolls("sndBegin", 2);
  EXPECT_FALSE(s->IsPlaying());  // not before it is played
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_FALSE(s->IsPlaying());

  fw::test::SetSoundPlayingPolls("sndBegin", 3);
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());

  fw::test::SetSoundPlayingPolls("sndBegin", 3);
  s->Play();
  fw::test::Reset();  // a sound kept by a cache must not carry polls into the next test
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Sounds, WaitForSoundEndsWhenTheSoundDoes) {
  auto s = fw::Sound::Open(WriteWav("sndGameOver.wav", 8000, 1, 800));
  ASSERT_NE(s, nullptr);
  fw::WaitForSound(nullptr);
  fw::WaitForSound(fw::Sound::Silent("x").get());

  s->Play();
  fw::WaitForSound(s.get());  // not playing: returns at once

  fw::test::SetSoundPlayingPolls("sndGameOver", 3);
  s->Play();
  fw::WaitForSound(s.get());
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(Sounds, WaitForSoundEndsWhenItsWindowCloses) {
  auto s = fw::Sound::Open(WriteWav("sndBegin.wav", 8000, 1, 800));
  ASSERT_NE(s, nullptr);
  SoundWindow& w = fw::Implicit<SoundWindow>();
  w.Close();
  fw::test::SetSoundPlayingPolls("sndBegin", 1000);
  s->Play();
  fw::WaitForSound(s.get(), &w);
  EXPECT_TRUE(s->IsPlaying());  // the wait gave up at once, not after 1000 polls
}

TEST_F(Sounds, SpeechIsRecordedInOrder) {
  fw::Speak("Ready!");
  fw::Speak("apple");
  EXPECT_EQ(fw::test::Recorded().spoken, (std::vector<std::string>{"Ready!", "apple"}));
}

}  // namespace
