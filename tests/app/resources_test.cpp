// The resource catalogue's three caching rules, and each getter's own file.
#include <cstdint>
#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "framework/Graphics.h"
#include "framework/Sound.h"

namespace {

void PutLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 1x1 24-bit BMP.
std::string TinyBmp() {
  std::string b = "BM";
  PutLE(b, 58, 4), PutLE(b, 0, 4), PutLE(b, 54, 4);
  PutLE(b, 40, 4), PutLE(b, 1, 4), PutLE(b, 1, 4), PutLE(b, 1, 2), PutLE(b, 24, 2);
  PutLE(b, 0, 4), PutLE(b, 4, 4), PutLE(b, 2835, 4), PutLE(b, 2835, 4), PutLE(b, 0, 4), PutLE(b, 0, 4);
  b += std::string("\x20\x40\xC0\x00", 4);
  return b;
}

// 50 ms of 16-bit mono silence at 8 kHz.
std::string TinyWav() {
  const std::uint32_t dataBytes = 800;
  std::string w = "RIFF";
  PutLE(w, 36 + dataBytes, 4);
  w += "WAVEfmt ";
  PutLE(w, 16, 4), PutLE(w, 1, 2), PutLE(w, 1, 2), PutLE(w, 8000, 4), PutLE(w, 16000, 4), PutLE(w, 2, 2), PutLE(w, 16, 2);
  w += "data";
  PutLE(w, dataBytes, 4);
  w += std::string(dataBytes, '\0');
  return w;
}

class ResourcesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    original_ = fw::SpecialFolder::Resources().NativePath();
    folder_ = fw::FolderItem(fw::test::TempRoot() + "/resources");
    std::filesystem::create_directories(folder_.NativePath());
    fw::test::SetResourcesFolder(folder_.NativePath());
  }
  void TearDown() override {
    fw::test::SetResourcesFolder(original_);
    AppTest::TearDown();
  }
  fw::FolderItem folder_;

 private:
  std::string original_;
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
    WriteFile(folder_, name + ".bmp", TinyBmp());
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
  WriteFile(folder_, "sndType.wav", TinyWav());
  EXPECT_EQ(&sndType(), &missing);
  EXPECT_TRUE(sndType().IsNil());
  missing.Play();  // a stand-in is silent, never playing
  EXPECT_FALSE(missing.IsPlaying());

  for (const auto& [getter, name] : kSounds) WriteFile(folder_, name + ".wav", TinyWav());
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

}  // namespace
