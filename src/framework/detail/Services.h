#pragma once
// The sounds' share of the run-time's life (Sound.cpp).
namespace fw::detail {

// Forgets the scripted "is playing" polls (a test's reset).
void ResetSound();
// Stops the audio output before the QApplication goes.
void ShutdownSound();

}  // namespace fw::detail
