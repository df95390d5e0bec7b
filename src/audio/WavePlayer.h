#pragma once
// WavePlayer: one looping music channel and a set of sound-effect channels. Each channel
// (WaveBuffer) holds one decoded file in four playable copies, so a sound can start again
// while it still plays; volume, balance, tempo and fades are per copy.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "audio/RiffWave.h"

namespace veskan {

class WaveStream;

class WaveBuffer {
 public:
  static constexpr int kCopies = 4;

  explicit WaveBuffer(const AudioClock& clock);

  // Throws InvalidWaveFile; the channel is empty afterwards.
  void Load(const std::string& fileName);
  void LoadDecoded(std::shared_ptr<const PcmData> pcm, const std::string& fileName);
  // A file being decoded while it plays: mixing waits for the samples it reaches.
  void LoadStream(std::shared_ptr<WaveStream> stream, const std::string& fileName);
  void Unload();
  void Play(int32_t volume, int32_t tempo, int32_t balance, bool loop);
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  // copy -1 means all four.
  void SetPan(int copy, int32_t value);
  void SetVolume(int copy, int32_t value);
  void SetTempo(int copy, int32_t value);
  bool IsPlaying() const;
  void Update();
  double PositionSeconds() const;
  const std::string& FileName() const { return fileName_; }
  bool Loaded() const { return pcm_ != nullptr; }

  // What the copy is set to, in the units of the original sound buffers.
  int32_t FadeLevel(int copy) const { return copies_[Index(copy)].fadeLevel; }
  int32_t VolumeCentibels(int copy) const { return copies_[Index(copy)].volumeCb; }
  int32_t PanCentibels(int copy) const { return copies_[Index(copy)].pan * 60 - 3000; }
  int32_t FrequencyHz(int copy) const;
  bool CopyPlaying(int copy) const { return copies_[Index(copy)].playing; }
  int NextBuffer() const { return nextBuffer_; }

  void Mix(float* out, int frames);

 private:
  struct Copy {
    int32_t pan = 50, volume = 100, tempo = 100;
    bool fadingIn = false, fadingOut = false;
    int32_t fadeTime = 0, fadeLevel = 100;
    uint32_t fadeStart = 0;
    int32_t volumeCb = 0;
    bool playing = false, loop = false;
    uint64_t position = 0, step = 0;
    GainRamp gain;
  };
  static size_t Index(int copy) { return static_cast<size_t>(copy < 0 ? 0 : copy > 3 ? 3 : copy); }
  void ApplyTempo(Copy& c);
  void ApplyGain(Copy& c);

  const AudioClock& clock_;
  std::shared_ptr<const PcmData> pcm_;
  std::shared_ptr<WaveStream> stream_;
  std::string fileName_;
  int nextBuffer_ = 0;
  std::array<Copy, kCopies> copies_;
};

class WavePlayer final : public MixerSource {
 public:
  explicit WavePlayer(const AudioClock& clock);
  void SetChannelCount(int count);
  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  WaveBuffer& Channel(int index) { return *channels_.at(static_cast<size_t>(index)); }
  WaveBuffer& Music() { return *music_; }

  void OnMillisecond() override;
  void Mix(float* out, int frames) override;

 private:
  const AudioClock& clock_;
  std::unique_ptr<WaveBuffer> music_;
  std::vector<std::unique_ptr<WaveBuffer>> channels_;
};

}  // namespace veskan
