// The build's resources folder holds every picture, sound and help text the game names, in
// the sizes the windows lay them out for.
#include <memory>
#include <string>

#include "support/HeadlessTest.h"

namespace {

enum class Kind { Picture, Sound, Text };

struct Expected {
  const char* file;
  Kind kind;
  int width = 0;   // pictures only
  int height = 0;
};

// Sizes follow the canvases and windows that show each picture.
const Expected kFiles[] = {
    {"TandrelTitle.bmp", Kind::Picture, 385, 58},
    {"Tandrel.bmp", Kind::Picture, 122, 127},
    {"logo_small.bmp", Kind::Picture, 295, 54},
    {"p1000x700.bmp", Kind::Picture, 1000, 700},
    {"pGreenBall.bmp", Kind::Picture, 87, 84},
    {"pRedBall.bmp", Kind::Picture, 85, 84},
    {"pEnterName.bmp", Kind::Picture, 734, 267},
    {"pBlueBorder.bmp", Kind::Picture, 40, 552},
    {"pRedBorder.bmp", Kind::Picture, 678, 11},
    {"logo_large.bmp", Kind::Picture, 591, 100},
    {"pPinkBall.bmp", Kind::Picture, 248, 249},
    {"pLightBlueBall.bmp", Kind::Picture, 127, 126},
    {"pBlueBorder2.bmp", Kind::Picture, 40, 552},
    {"sndStart.wav", Kind::Sound},
    {"sndSelect.wav", Kind::Sound},
    {"sndType.wav", Kind::Sound},
    {"sndBegin.wav", Kind::Sound},
    {"sndWordFall.wav", Kind::Sound},
    {"sndTypedNoSpeak.wav", Kind::Sound},
    {"sndMissed.wav", Kind::Sound},
    {"sndGameOver.wav", Kind::Sound},
    {"sndSuccess.wav", Kind::Sound},
    {"ReadMeFirst0.txt", Kind::Text},
    {"ReadMeFirstMac1.txt", Kind::Text},
    {"ReadMeFirstMac2.txt", Kind::Text},
    {"ReadMeFirstMac3.txt", Kind::Text},
    {"ReadMeFirstMac4.txt", Kind::Text},
    {"ReadMeFirst6.txt", Kind::Text},
    {"ReadMeFirst7.txt", Kind::Text},
    {"ReadMeFirstMac8.txt", Kind::Text},
};

// One file's checks; a failed assertion ends only this file's checks.
void CheckFile(const fw::FolderItem& folder, const Expected& e) {
  SCOPED_TRACE(e.file);
  const fw::FolderItem item = folder.Child(e.file);
  ASSERT_TRUE(item.Exists());
  switch (e.kind) {
    case Kind::Picture: {
      const std::unique_ptr<fw::Picture> pic = fw::Picture::Open(item.NativePath());
      ASSERT_NE(pic, nullptr);
      EXPECT_EQ(pic->Width(), e.width);
      EXPECT_EQ(pic->Height(), e.height);
      break;
    }
    case Kind::Sound: {
      const std::unique_ptr<fw::Sound> sound = fw::Sound::Open(item.NativePath());
      ASSERT_NE(sound, nullptr);
      // Short enough that the windows' waits for their sounds stay brief.
      EXPECT_GE(sound->DurationMs(), 20);
      EXPECT_LE(sound->DurationMs(), 1500);
      break;
    }
    case Kind::Text: {
      const std::unique_ptr<fw::TextInputStream> in = item.OpenAsTextFile();
      ASSERT_NE(in, nullptr);
      EXPECT_FALSE(in->ReadAll().empty());
      break;
    }
  }
}

class ResourceFilesTest : public HeadlessTest {};

TEST_F(ResourceFilesTest, EveryFileIsBuiltAndReadable) {
  const fw::FolderItem folder = fw::SpecialFolder::Resources();
  ASSERT_TRUE(folder.IsFolder()) << folder.NativePath();
  for (const Expected& e : kFiles) CheckFile(folder, e);
}

}  // namespace
