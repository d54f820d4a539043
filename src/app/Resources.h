#pragma once
// The resource catalogue: one getter per picture, sound and help text in the resources folder.
// Pictures: nullptr while missing, tried again on the next call. Sounds: loaded once; a missing
// one is a silent stand-in (IsNil()) for the rest of the run. Help texts: read once; "" when
// missing. Every caller of a getter gets the same object.
#include <string>

namespace fw {
class Picture;
class Sound;
}  // namespace fw

const fw::Picture* TandrelTitle();
const fw::Picture* Tandrel();
const fw::Picture* logo_small();
const fw::Picture* p1000x700();
const fw::Picture* pGreenBall();
const fw::Picture* pRedBall();
const fw::Picture* pEnterName();
const fw::Picture* pBlueBorder();
const fw::Picture* pRedBorder();
const fw::Picture* logo_large();
const fw::Picture* pPinkBall();
const fw::Picture* pLightBlueBall();
const fw::Picture* pBlueBorder2();

fw::Sound& sndStart();
fw::Sound& sndSelect();
fw::Sound& sndType();
fw::Sound& sndBegin();
fw::Sound& sndWordFall();
fw::Sound& sndTypedNoSpeak();
fw::Sound& sndMissed();
fw::Sound& sndGameOver();
fw::Sound& sndSuccess();

const std::string& ReadMeFirst0();
const std::string& ReadMeFirstMac1();
const std::string& ReadMeFirstMac2();
const std::string& ReadMeFirstMac3();
const std::string& ReadMeFirstMac4();
const std::string& ReadMeFirst6();
const std::string& ReadMeFirst7();
const std::string& ReadMeFirstMac8();

namespace resources {
// Forgets every cached resource: tests between cases, and the program's end, where the loaded
// objects must go while the framework's run-time still exists. The game keeps them otherwise.
void ResetCaches();
}  // namespace resources
