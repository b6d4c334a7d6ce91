// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/bell.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace verdure::window {
namespace {

// Plays a beep by opening an SDL audio device on demand, queueing a computed square wave on it and
// noting when the sound will have ended. Nothing here closes the device by itself: the owner has
// to call CloseIfPlayed once that time has come, or leave the closing to the destructor. An open
// device is reused by the next ring.
constexpr int kSampleRate = 44100;
constexpr int kToneHertz = 896;
constexpr std::chrono::microseconds kToneLength{484375};  // 31/64 s
// The device's own buffer plays after the queue has emptied.
constexpr std::chrono::milliseconds kDeviceLatency{150};
constexpr std::int16_t kAmplitude = 4000;

std::vector<std::int16_t> ToneSamples(int sample_rate) {
  // 44100 * 484375 / 1'000'000 gives 21360 whole samples; the product exceeds 32 bits, but count()
  // brings a wider type to it.
  const auto count = static_cast<std::size_t>(sample_rate * kToneLength.count() / 1'000'000);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // A square wave, as the PC's speaker made it.
    const bool high = (i * 2 * kToneHertz / static_cast<std::size_t>(sample_rate)) % 2 == 0;
    samples[i] = high ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
  }
  return samples;
}

}  // namespace

void Bell::Ring() {
  if (device_ == 0) {
    if (sdl_.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = sdl_.SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      // Pairs with the successful init above; device_ stays 0, so the next ring tries again.
      sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    // SDL opens a device paused, and queued samples would not play without this.
    sdl_.SDL_PauseAudioDevice(device_, 0);
  }
  const std::vector<std::int16_t> samples = ToneSamples(kSampleRate);
  sdl_.SDL_QueueAudio(device_, samples.data(),
                      static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  // A beep rung while one plays follows it.
  const Clock::time_point start = ends_at_ ? *ends_at_ - kDeviceLatency : Clock::now();
  // If the last beep has already ended but its device is still open, `start` lies in the past, and
  // the later of the two times is taken.
  ends_at_ = std::max(start, Clock::now()) + kToneLength + kDeviceLatency;
}

void Bell::CloseIfPlayed(Clock::time_point now) {
  if (ends_at_ && now >= *ends_at_) Close();
}

void Bell::Close() {
  if (device_ == 0) return;
  sdl_.SDL_CloseAudioDevice(device_);
  sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  ends_at_.reset();
}

}  // namespace verdure::window
