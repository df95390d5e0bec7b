#pragma once
// MP3Player: one compressed music file at a time, repeated without end, with volume, balance,
// tempo (the playback rate) and linear fades in the same percent terms as the other players.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/Mixer.h"
#include "audio/Resampler.h"
#include "base/Errors.h"

namespace veskan {

namespace platform {
class Mp3Decoder;
}

// Movie and compressed-music failures; the message names what failed.
class MovieError : public GameError {
 public:
  using GameError::GameError;
};

class MP3Player final : public MixerSource {
 public:
  explicit MP3Player(const AudioClock& clock);
  ~MP3Player() override;

  // Throws MovieError when the file cannot be decoded; nothing plays then.
  void Play(const std::string& fileName);
  void PlayDecoder(std::unique_ptr<platform::Mp3Decoder> decoder);
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  void SetBalance(int32_t percent);
  void SetVolume(int32_t percent);
  void SetTempo(int32_t percent);
  void Update();
  double Position() const;

  bool Playing() const { return playing_; }
  bool Looped() const { return looped_; }
  int32_t FadeLevel() const { return fadeLevel_; }
  int32_t Volume() const { return volume_; }
  int32_t TempoPercent() const { return tempoPercent_; }
  // The output volume in hundredths of a decibel (-10000 silent, 0 full).
  int32_t VolumeCentibels() const { return volumeCb_; }
  int32_t BalanceCentibels() const { return balance_ * 60 - 3000; }

  void OnMillisecond() override { Update(); }
  void Mix(float* out, int frames) override;

 private:
  int Pull(float* out, int frames);
  void ApplyGain();
  void ApplyRate();

  const AudioClock& clock_;
  std::unique_ptr<platform::Mp3Decoder> decoder_;
  StreamResampler resampler_;
  uint64_t step_ = 0;
  GainRamp gain_;
  uint64_t decodedSinceRewind_ = 0;
  bool playing_ = false;
  bool looped_ = false;
  // A new player is silent until its owner sets a volume and a fade level.
  int32_t balance_ = 0, volume_ = 0, tempoPercent_ = 0;
  bool fadingIn_ = false, fadingOut_ = false;
  int32_t fadeTime_ = 0, fadeLevel_ = 0;
  uint32_t fadeStart_ = 0;
  int32_t volumeCb_ = -10000;
};

}  // namespace veskan
