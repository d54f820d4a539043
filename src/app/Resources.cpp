#include "app/Resources.h"

#include <map>
#include <memory>

#include "framework/audio/Sound.h"
#include "framework/drawing/Picture.h"
#include "framework/files/Files.h"

namespace {

// Caches live for the whole run: every caller of a getter shares one object.
struct Caches {
  std::map<std::string, std::unique_ptr<fw::Picture>> pictures;
  std::map<std::string, std::unique_ptr<fw::Sound>> sounds;
  std::map<std::string, std::string> texts;
};

Caches& caches() {
  static Caches c;
  return c;
}

fw::FolderItem resourceFile(const std::string& fileName) {
  fw::FolderItem folder = fw::SpecialFolder::Resources();
  if (folder.IsNull()) return {};
  return folder.Child(fileName);
}

// A missing picture is looked for again on the next call.
const fw::Picture* picture(const std::string& name) {
  auto& slot = caches().pictures[name];
  if (!slot) {
    fw::FolderItem f = resourceFile(name + ".bmp");
    if (!f.IsNull()) slot = fw::Picture::Open(f.NativePath());
  }
  return slot.get();
}

// A sound is loaded on the first call only; a missing one stays a silent stand-in.
fw::Sound& sound(const std::string& name) {
  auto& slot = caches().sounds[name];
  if (!slot) {
    fw::FolderItem f = resourceFile(name + ".wav");
    if (!f.IsNull()) slot = fw::Sound::Open(f.NativePath());
    if (!slot) slot = fw::Sound::Silent(name);
  }
  return *slot;
}

// A help text is a few kilobytes; more than this is not read. Fifty times the longest still
// shows in a few tens of milliseconds, where a megabyte kept the help window from opening
// for about a tenth of a second.
constexpr std::size_t kHelpTextLimit = 256 * 1024;

// A help text is read on the first call only; the bytes are kept unchanged.
const std::string& helpText(const std::string& name) {
  auto [it, inserted] = caches().texts.try_emplace(name);
  if (inserted) {
    fw::FolderItem f = resourceFile(name + ".txt");
    if (!f.IsNull()) {
      if (auto in = f.OpenAsTextFile(kHelpTextLimit)) {
        it->second = in->ReadAll();
        in->Close();
      }
    }
  }
  return it->second;
}

}  // namespace

const fw::Picture* TandrelTitle() { return picture("TandrelTitle"); }
const fw::Picture* Tandrel() { return picture("Tandrel"); }
const fw::Picture* logo_small() { return picture("logo_small"); }
const fw::Picture* p1000x700() { return picture("p1000x700"); }
const fw::Picture* pGreenBall() { return picture("pGreenBall"); }
const fw::Picture* pRedBall() { return picture("pRedBall"); }
const fw::Picture* pEnterName() { return picture("pEnterName"); }
const fw::Picture* pBlueBorder() { return picture("pBlueBorder"); }
const fw::Picture* pRedBorder() { return picture("pRedBorder"); }
const fw::Picture* logo_large() { return picture("logo_large"); }
const fw::Picture* pPinkBall() { return picture("pPinkBall"); }
const fw::Picture* pLightBlueBall() { return picture("pLightBlueBall"); }
const fw::Picture* pBlueBorder2() { return picture("pBlueBorder2"); }

fw::Sound& sndStart() { return sound("sndStart"); }
fw::Sound& sndSelect() { return sound("sndSelect"); }
fw::Sound& sndType() { return sound("sndType"); }
fw::Sound& sndBegin() { return sound("sndBegin"); }
fw::Sound& sndWordFall() { return sound("sndWordFall"); }
fw::Sound& sndTypedNoSpeak() { return sound("sndTypedNoSpeak"); }
fw::Sound& sndMissed() { return sound("sndMissed"); }
fw::Sound& sndGameOver() { return sound("sndGameOver"); }
fw::Sound& sndSuccess() { return sound("sndSuccess"); }

const std::string& ReadMeFirst0() { return helpText("ReadMeFirst0"); }
const std::string& ReadMeFirstMac1() { return helpText("ReadMeFirstMac1"); }
const std::string& ReadMeFirstMac2() { return helpText("ReadMeFirstMac2"); }
const std::string& ReadMeFirstMac3() { return helpText("ReadMeFirstMac3"); }
const std::string& ReadMeFirstMac4() { return helpText("ReadMeFirstMac4"); }
const std::string& ReadMeFirst6() { return helpText("ReadMeFirst6"); }
const std::string& ReadMeFirst7() { return helpText("ReadMeFirst7"); }
const std::string& ReadMeFirstMac8() { return helpText("ReadMeFirstMac8"); }

namespace resources {
void ResetCaches() {
  caches().pictures.clear();
  caches().sounds.clear();
  caches().texts.clear();
}
}  // namespace resources
