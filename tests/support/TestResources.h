#pragma once
// A resources folder of a test's own, for tests that need control over what is in it (missing
// files, caching rules). Tests that only need sounds to play use the build's own resources,
// which the test main sets as the default.
#include <initializer_list>
#include <string>

#include "framework/files/Files.h"

class TestResources {
 public:
  // Makes an empty temporary folder, puts a silent sound file in it for each name given
  // ("sndType" gives sndType.wav), and points the resources folder at it. The game's resource
  // caches are the caller's to reset. Make it after the world's reset (in SetUp, not as a
  // plain fixture member): fw::test::Reset() points the folder back at the default.
  explicit TestResources(std::initializer_list<const char*> sounds = {});
  // Points the resources folder back where it was and removes the folder.
  ~TestResources();
  TestResources(const TestResources&) = delete;
  TestResources& operator=(const TestResources&) = delete;

  const fw::FolderItem& Folder() const { return folder_; }
  // Puts a file into the folder, bytes unchanged.
  void Put(const std::string& fileName, const std::string& bytes) const;
  void PutSound(const std::string& name) const { Put(name + ".wav", SilentWav()); }
  void PutPicture(const std::string& name) const { Put(name + ".bmp", TinyBmp()); }

  // 100 ms of 8-bit mono silence at 8 kHz, as a WAV file.
  static std::string SilentWav();
  // A 1x1 24-bit BMP.
  static std::string TinyBmp();

 private:
  fw::FolderItem folder_;
  std::string previous_;
};
