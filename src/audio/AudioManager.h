#pragma once
// The audio manager the game talks to: one music channel and sixteen sound channels over the
// audio system's three players. Every operation catches whatever goes wrong below it and
// answers false, so that a failing device or codec leaves the game silent but running.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioSystem.h"

namespace veskan {

class AudioManager {
 public:
  // A system that cannot be made leaves the manager without one: every call then answers false.
  explicit AudioManager(AudioOptions options);
  // For tests: adopts an existing system (or none).
  explicit AudioManager(std::unique_ptr<AudioSystem> system);
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  bool Available() const { return system_ != nullptr; }
  AudioSystem* System() { return system_.get(); }

  bool InitMidi();
  bool InitWave();
  bool FreeWave();
  // Once per frame (the headless device renders that frame's audio).
  bool OnFrame(uint32_t frame);

  // A full path: MIDI, wave or MP3 by the file's first bytes and its extension.
  bool PlayMusicFile(const std::string& path);
  // A music resource by name, as a music record plays it.
  bool PlayMusic(std::string_view name, int32_t fadeInMs, int32_t volume, int32_t tempo, int32_t balance);
  bool StopMusic();
  bool FadeInMusic(int32_t ms);
  bool FadeOutMusic(int32_t ms);
  bool SetMusicVolume(int32_t percent);
  bool SetMusicTempo(int32_t percent);
  bool SetMusicBalance(int32_t percent);
  bool IsMusicPlaying();
  bool MusicLooped();
  int32_t MusicPosition();

  bool PlaySoundFile(const std::string& path, int32_t volume, int32_t tempo, int32_t balance);
  bool PlaySound(std::string_view name, int32_t volume, int32_t tempo, int32_t balance);
  bool StopAllSounds();
  bool PreloadSound(std::string_view name);
  bool UnlockSound(std::string_view name);

 private:
  // Runs `op` on the system; false without one or when it throws (the first failure is logged).
  template <class Op>
  bool Guard(const char* what, Op op);

  std::unique_ptr<AudioSystem> system_;
};

}  // namespace veskan
