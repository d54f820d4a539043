// Typed words: a falling word counts as typed as soon as the typed text contains it.
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "framework/audio/Sound.h"
#include "framework/drawing/Color.h"
#include "framework/text/Strings.h"
#include "game/loop/LoopRules.h"
#include "game/window/wMain.h"

// The field holds the text as the platform committed it (dead keys and input methods give
// composed characters); the search ignores letter case, so capitalised words and
// abbreviations in the lists count however the player types them. The first match empties
// the field, so one typed text credits only the word in the lowest slot.
void wMain::mTypedStep(int slot, LoopStyle style) {
  const std::string& word = sWordsInPlayWord[slot];
  if (fw::InStr(EditField1.Text(), word) <= 0) return;

  stHud1.SetTextColor(fw::RGB(255, 0, 0));
  stWordList.SetTextColor(fw::RGB(255, 0, 0));
  stScore.SetTextColor(fw::RGB(255, 255, 255));
  stWordsTyped.SetTextColor(fw::RGB(255, 0, 0));

  ++iTyped;
  stWordsTyped.SetText("Typed " + fw::Str(iTyped));
  mAppendToResultList(efTyped, word, iTyped, style);

  // Speech follows the list's speaking setting alone; the sound answer needs sound on.
  if (bSpeak) {
    if (mGlobals::bSpeakingLevel) {
      fw::Speak(word);
    } else if (mGlobals::bSoundOn) {
      fw::Sound& answer = sndTypedNoSpeak();
      answer.SetVolume(80);
      answer.Play();
    }
  }

  sWordsInPlayStatus[slot] = kStatusUsed;
  EditField1.SetText("");

  // Scored at the height where the word was last drawn (the fall comes after this step).
  iScore += gameloop::HeightBonus(sWordsInPlayY[slot]);
  iScore += 10 * fw::Len(word);
  stScore.SetText("Score " + fw::Str(iScore));
}

// One line per word, added at the end of the list; the recycling styles stop listing after
// 200 words with a last line "...", while the counts and the score go on. "Drop 100" cannot
// reach the cap.
void wMain::mAppendToResultList(fw::EditField& list, const std::string& word,
                                std::int32_t count, LoopStyle style) {
  const bool capped = style != LoopStyle::Drop100;
  if (!capped || count <= 200) list.AppendText(word + fw::EndOfLine());
  if (capped && count == 201) list.AppendText("..." + fw::EndOfLine());
}
