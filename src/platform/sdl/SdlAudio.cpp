// SDL2 audio device: the callback thread pulls the whole mix from our render function.
#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/AudioDevice.h"

namespace veskan::platform {
namespace {

// The sound libraries below SDL print their own lines to stderr when no device exists; the
// player says it once in its own words instead.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(AudioRenderFn render) : render_(std::move(render)) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      throw std::runtime_error(std::string("no sound device could be opened (") + SDL_GetError() + ")");
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    // About 10 ms: short enough for sound effects to follow the picture, long enough for FluidSynth.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      std::string reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error("no sound device could be opened (" + reason + ")");
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Lock() override { SDL_LockAudioDevice(device_); }
  void Unlock() override { SDL_UnlockAudioDevice(device_); }
  bool Audible() const override { return true; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    self->render_(reinterpret_cast<float*>(stream), frames);
  }

  AudioRenderFn render_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudio(AudioRenderFn render) {
  return std::make_unique<SdlAudioDevice>(std::move(render));
}

}  // namespace veskan::platform
