#pragma once
// Sounds from .wav files, and speech.
#include <memory>
#include <string>

namespace fw {

class Window;

class Sound {
 public:
  // nullptr when the file is missing, is not a regular file, or holds nothing the game plays
  // (not uncompressed WAV, a rate outside 4-192 kHz, more than 8 channels). A longer sound is
  // cut at 30 s.
  static std::unique_ptr<Sound> Open(const std::string& path);
  // A sound that stands in for a missing file: never plays, never "playing".
  static std::unique_ptr<Sound> Silent(const std::string& name);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Starts the sound and returns at once. Silent when no audio output exists.
  void Play();
  void Stop();
  // True while a play is still to be heard (queued, mixed, or in the output's buffer); false
  // when no audio output exists, and never longer than the sound's length plus a margin.
  bool IsPlaying() const;
  int Volume() const;            // 0..100, 100 at first
  void SetVolume(int volume);    // kept and used by later plays
  int DurationMs() const;
  const std::string& Name() const;  // file name without folder and extension, e.g. "sndType"
  bool IsNil() const;                // true for a Silent() stand-in

 private:
  struct Impl;
  explicit Sound(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d_;
};

// Waits, pumping non-input events, until the sound has finished. Returns at once for a null
// sound or without audio output; bounded by the sound's length plus a margin; ends early when
// `owner` (if given) has closed. Never runs the game's timers or user input re-entrantly.
void WaitForSound(const Sound* sound, const Window* owner = nullptr);

// Speaks the text (synthesised by flite) through the audio output the sounds use. Queued:
// never cuts off a word already being spoken; of a long backlog the most recent words are
// kept. Silent when no audio output exists.
void Speak(const std::string& text);

}  // namespace fw
