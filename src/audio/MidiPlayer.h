#pragma once
// MidiPlayer: our own sequencer over a merged Standard MIDI File. It steps once per
// millisecond of rendered audio (the mixer's clock) and sends to a MIDI output; volume,
// balance, tempo and fades work by rewriting the song's channel volume and pan controllers.
// The output has a header of its own, included here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/AudioClock.h"
#include "audio/MidiOutput.h"
#include "audio/MixerSource.h"
#include "audio/SmfReader.h"
#include "base/Errors.h"

namespace veskan {

class MidiError : public GameError {
 public:
  using GameError::GameError;
};

class MidiPlayer final : public MixerSource {
 public:
  static constexpr int32_t kPeriodMicros = 1000;

  MidiPlayer(const AudioClock& clock, MidiOutput* output);
  ~MidiPlayer() override;

  // Throws InvalidMidiFile for a broken header or track chunk.
  void Load(const std::string& fileName);
  void LoadSong(SmfSong song, const std::string& fileName);
  void Play();
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  void SetBalance(int32_t percent);
  void SetVolume(int32_t percent);
  void SetTempo(int32_t percent);

  bool Playing() const { return playing_; }
  bool Looped() const { return looped_; }
  int32_t Position() const { return static_cast<int32_t>(position_); }
  const std::string& FileName() const { return fileName_; }
  int32_t EffectiveMicros() const { return effectiveMicros_; }
  int32_t FadeLevel() const { return fadeLevel_; }
  bool Empty() const { return song_.Events.empty(); }

  // The periodic step of the sequencer: one millisecond.
  void OnMillisecond() override;
  void Mix(float* out, int frames) override;

  // Tempo adjusted by the percentage, snapped so that E div d stays below 65536 for the
  // divisor with the smallest remainder: the timing the original sequencer produced.
  static int32_t ComputeEffectiveMicros(int32_t tempo, int32_t tempoPercent);

 private:
  void Send(uint32_t message);
  void SendController(int channel, int controller, int value);
  void SendSysEx(size_t index);
  void SetSongTempo(int32_t tempo);
  void ApplyVolumes();
  void ApplyPans();
  int32_t ScaledVolume(int channel) const;
  int32_t ScaledPan(int channel) const;

  const AudioClock& clock_;
  MidiOutput* output_;
  std::string fileName_;
  SmfSong song_;
  bool playing_ = false;
  bool looped_ = false;
  int32_t tickStep_ = 0;
  int32_t tempo_ = 500'000;
  int32_t effectiveMicros_ = 500'000;
  std::array<int16_t, 16> channelVolume_{};
  std::array<int16_t, 16> channelPan_{};
  size_t nextEvent_ = 0;
  int64_t position_ = 0;
  int64_t fraction_ = 0;
  int32_t balance_ = 50;
  int32_t volume_ = 100;
  int32_t tempoPercent_ = 100;
  bool fadingIn_ = false, fadingOut_ = false;
  int32_t fadeTime_ = 0;
  int32_t fadeLevel_ = 100;
  int32_t fadeStartLevel_ = 100;
  bool resetSent_ = false, resetDone_ = false, rangeSent_ = false, volumesSent_ = false, pansSent_ = false;
  uint32_t fadeStart_ = 0, lastVolumeUpdate_ = 0, startTime_ = 0;
};

}  // namespace veskan
