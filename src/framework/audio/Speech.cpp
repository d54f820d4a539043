// The speech worker: flite turns each text into samples at the rate plays take.
#include "framework/audio/Speech.h"

#include <pthread.h>

#include <algorithm>

extern "C" {
#include <flite/flite.h>
// The voice's register and unregister functions, declared here with C linkage.
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* voice);
}

namespace fw::detail::audio {
namespace {

// The wave is averaged to mono, scaled from 16-bit to -1..1 (16384 becomes 0.5) and resampled to
// the play rate; null when flite fails or nothing comes out, including a sample rate of zero or
// less.
std::shared_ptr<const Pcm> Synthesise(cst_voice* voice, const std::string& text) {
  cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
  if (!wave) return nullptr;
  auto pcm = std::make_shared<Pcm>();
  // At least one channel, so a zero channel count never divides by zero.
  const int channels = std::max(1, static_cast<int>(wave->num_channels));
  if (wave->sample_rate > 0) {
    Resampler resample(wave->sample_rate, pcm->samples);
    for (int i = 0; i < wave->num_samples; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += wave->samples[i * channels + c];
      resample.Push(sum / static_cast<float>(channels) / 32768.0f);
    }
    resample.Finish();
  }
  delete_wave(wave);
  if (pcm->samples.empty()) return nullptr;
  return pcm;
}

}  // namespace

Speech::Speech(Plays& plays, std::size_t maxPending, std::function<long long()> clock)
    : plays_(plays), maxPending_(maxPending), clock_(std::move(clock)) {}

Speech::~Speech() { Stop(); }

void Speech::Say(const std::string& text) {
  std::lock_guard lock(m_);
  if (stopped_ || gate_ == Gate::Drop) return;
  pending_.push_back(text);
  while (pending_.size() > maxPending_) pending_.pop_front();
  // The worker starts lazily on the first accepted text; after Stop, stopped_ returns early, so it
  // is never restarted.
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { Work(); });
    pthread_setname_np(worker_.native_handle(), "tandrel-speech");
  }
  wake_.notify_all();
}

void Speech::SetGate(Gate gate) {
  std::lock_guard lock(m_);
  gate_ = gate;
  if (gate == Gate::Drop) pending_.clear();
  wake_.notify_all();
}

void Speech::Ended() {
  std::lock_guard lock(m_);
  // Notifying under the lock means the worker re-checks Sounding after a play ends, and the wake
  // cannot slip in between its check and its wait.
  wake_.notify_all();
}

void Speech::Stop() {
  std::thread worker;
  {
    std::lock_guard lock(m_);
    stopped_ = true;
    pending_.clear();
    // Moved out under the lock and joined outside it: the worker needs m_ to see stopped_, so
    // joining while holding m_ would never return.
    worker = std::move(worker_);
    wake_.notify_all();
  }
  if (worker.joinable()) worker.join();
}

void Speech::Work() {
  flite_init();
  cst_voice* voice = register_cmu_us_kal16(nullptr);
  std::unique_lock lock(m_);
  while (true) {
    wake_.wait(lock, [&] {
      // Drop passes this predicate on purpose, so the branch below empties the queue.
      return stopped_ || (gate_ != Gate::Wait && !pending_.empty() && !plays_.Sounding(Owner(), clock_()));
    });
    if (stopped_) break;
    if (gate_ == Gate::Drop) {
      pending_.clear();
      continue;
    }
    const std::string text = std::move(pending_.front());
    pending_.pop_front();
    // Synthesis runs unlocked so Say, SetGate and Stop never wait for it; the gate and stopped_
    // are checked again after relocking, so a text made while speech was turned off is discarded.
    lock.unlock();
    std::shared_ptr<const Pcm> pcm = voice ? Synthesise(voice, text) : nullptr;
    lock.lock();
    if (pcm && gate_ == Gate::Go && !stopped_) plays_.Play(Owner(), std::move(pcm), 1.0f, text, true, clock_());
  }
  lock.unlock();
  if (voice) unregister_cmu_us_kal16(voice);
}

}  // namespace fw::detail::audio
