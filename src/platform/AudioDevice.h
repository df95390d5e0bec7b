#pragma once
// The one audio output of the program: 48 kHz, float, stereo, interleaved. The device pulls
// every sample from one render function (our mixer); control calls from the main thread take
// the lock so that they never run in the middle of a render.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veskan::platform {

inline constexpr int kAudioRate = 48000;
inline constexpr int kAudioChannels = 2;
// One 60-fps frame of audio; the headless clock renders exactly this much per game frame.
inline constexpr int kAudioFramesPerVideoFrame = kAudioRate / 60;

// Adds nothing and assumes nothing: the function must write `frames` stereo frames.
using AudioRenderFn = std::function<void(float* interleaved, int frames)>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Headless: renders one 60-fps frame of audio now. The real device renders on its own.
  virtual void RenderVideoFrame() {}
  // True when samples are rendered for a listener or a file (false: state advances, no sound).
  virtual bool Audible() const = 0;
};

// Holds the device lock for one scope.
class AudioLock {
 public:
  explicit AudioLock(AudioDevice* device) : device_(device) {
    if (device_) device_->Lock();
  }
  ~AudioLock() {
    if (device_) device_->Unlock();
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  AudioDevice* device_;
};

// Opens the SDL audio device and starts it; throws std::runtime_error with SDL's reason.
std::unique_ptr<AudioDevice> OpenSdlAudio(AudioRenderFn render);
// No device: the mix is pulled by RenderVideoFrame. With a non-empty wavePath the mix is also
// written there as a 16-bit stereo wave file (throws std::runtime_error if it cannot be created).
std::unique_ptr<AudioDevice> OpenHeadlessAudio(AudioRenderFn render, const std::string& wavePath);

}  // namespace veskan::platform
