// The resource catalogue's three caching rules, and each getter's own file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "framework/audio/Sound.h"
#include "framework/drawing/Picture.h"
#include "support/TestResources.h"

namespace {

// An empty resources folder of the test's own: each test puts in the files it needs.
class ResourcesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    own_.emplace();
    folder_ = own_->Folder();
  }
  void TearDown() override {
    own_.reset();
    AppTest::TearDown();
  }
  fw::FolderItem folder_;

 private:
  std::optional<TestResources> own_;
};

const std::vector<std::pair<std::function<const fw::Picture*()>, std::string>> kPictures = {
    {TandrelTitle, "TandrelTitle"}, {Tandrel, "Tandrel"},           {logo_small, "logo_small"},
    {p1000x700, "p1000x700"},       {pGreenBall, "pGreenBall"},     {pRedBall, "pRedBall"},
    {pEnterName, "pEnterName"},     {pBlueBorder, "pBlueBorder"},   {pRedBorder, "pRedBorder"},
    {logo_large, "logo_large"},     {pPinkBall, "pPinkBall"},       {pLightBlueBall, "pLightBlueBall"},
    {pBlueBorder2, "pBlueBorder2"}};

const std::vector<std::pair<std::function<fw::Sound&()>, std::string>> kSounds = {
    {sndStart, "sndStart"},       {sndSelect, "sndSelect"},     {sndType, "sndType"},
    {sndBegin, "sndBegin"},       {sndWordFall, "sndWordFall"}, {sndTypedNoSpeak, "sndTypedNoSpeak"},
    {sndMissed, "sndMissed"},     {sndGameOver, "sndGameOver"}, {sndSuccess, "sndSuccess"}};

const std::vector<std::pair<std::function<const std::string&()>, std::string>> kTexts = {
    {ReadMeFirst0, "ReadMeFirst0"},       {ReadMeFirstMac1, "ReadMeFirstMac1"},
    {ReadMeFirstMac2, "ReadMeFirstMac2"}, {ReadMeFirstMac3, "ReadMeFirstMac3"},
    {ReadMeFirstMac4, "ReadMeFirstMac4"}, {ReadMeFirst6, "ReadMeFirst6"},
    {ReadMeFirst7, "ReadMeFirst7"},       {ReadMeFirstMac8, "ReadMeFirstMac8"}};

// A missing picture is looked for again; once found it is kept, even if the file goes.
TEST_F(ResourcesTest, PictureIsRetriedWhileMissingThenKept) {
  for (const auto& [getter, name] : kPictures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(getter(), nullptr);
    WriteFile(folder_, name + ".bmp", TestResources::TinyBmp());
    const fw::Picture* loaded = getter();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 1);
    std::filesystem::remove(folder_.Child(name + ".bmp").NativePath());
    EXPECT_EQ(getter(), loaded);
  }
}

TEST_F(ResourcesTest, PictureThatIsNoPictureIsAbsent) {
  WriteFile(folder_, "p1000x700.bmp", "not a picture");
  EXPECT_EQ(p1000x700(), nullptr);
}

// A sound is tried once: a missing one stays silent for the run; a found one is one object.
TEST_F(ResourcesTest, SoundIsTriedOnce) {
  fw::Sound& missing = sndType();
  EXPECT_TRUE(missing.IsNil());
  WriteFile(folder_, "sndType.wav", TestResources::SilentWav());
  EXPECT_EQ(&sndType(), &missing);
  EXPECT_TRUE(sndType().IsNil());
  missing.Play();  // a stand-in is silent, never playing
  EXPECT_FALSE(missing.IsPlaying());

  for (const auto& [getter, name] : kSounds) WriteFile(folder_, name + ".wav", TestResources::SilentWav());
  resources::ResetCaches();
  for (const auto& [getter, name] : kSounds) {
    SCOPED_TRACE(name);
    fw::Sound& first = getter();
    EXPECT_FALSE(first.IsNil());
    EXPECT_EQ(first.Name(), name);
    std::filesystem::remove(folder_.Child(name + ".wav").NativePath());
    EXPECT_EQ(&getter(), &first);
  }
}

// An empty file, a text or a header cut short: a silent stand-in, which no wait waits for.
TEST_F(ResourcesTest, SoundFileThatIsNoSoundIsSilent) {
  WriteFile(folder_, "sndBegin.wav", "");
  WriteFile(folder_, "sndMissed.wav", "not a sound at all");
  WriteFile(folder_, "sndGameOver.wav", TestResources::SilentWav().substr(0, 30));
  fw::test::SetSoundPlayingPolls("sndBegin", 1000);
  for (fw::Sound* s : {&sndBegin(), &sndMissed(), &sndGameOver()}) {
    SCOPED_TRACE(s->Name());
    EXPECT_TRUE(s->IsNil());
    s->Play();
    fw::WaitForSound(s);
    EXPECT_FALSE(s->IsPlaying());
  }
  EXPECT_TRUE(fw::test::Recorded().sounds.empty());
}

TEST_F(ResourcesTest, HelpTextIsReadOnceWithItsBytesUnchanged) {
  EXPECT_EQ(ReadMeFirst0(), "");
  WriteFile(folder_, "ReadMeFirst0.txt", "late");
  EXPECT_EQ(ReadMeFirst0(), "");

  for (const auto& [getter, name] : kTexts)
    if (name != "ReadMeFirst0") WriteFile(folder_, name + ".txt", name + "\r\nline two\n");
  for (const auto& [getter, name] : kTexts) {
    if (name == "ReadMeFirst0") continue;
    SCOPED_TRACE(name);
    const std::string& text = getter();
    EXPECT_EQ(text, name + "\r\nline two\n");
    WriteFile(folder_, name + ".txt", "changed");
    EXPECT_EQ(&getter(), &text);
    EXPECT_EQ(getter(), name + "\r\nline two\n");
  }
}

// A help text may be far longer than the game's other files, but it is read only so far.
TEST_F(ResourcesTest, HelpTextIsReadUpTo256Kibibytes) {
  const std::size_t limit = 256 * 1024;
  WriteFile(folder_, "ReadMeFirstMac1.txt", std::string(200 * 1024, 'a'));
  WriteFile(folder_, "ReadMeFirstMac2.txt", std::string(limit + 10, 'b'));
  std::filesystem::create_symlink("/dev/zero", folder_.Child("ReadMeFirstMac3.txt").NativePath());

  EXPECT_EQ(ReadMeFirstMac1().size(), 200u * 1024);
  EXPECT_EQ(ReadMeFirstMac2().size(), limit);
  EXPECT_EQ(ReadMeFirstMac3(), "");  // an endless source is no help text
}

}  // namespace
