#pragma once
// Our one mixer. Everything that sounds is a source; the mixer renders them in blocks of one
// millisecond so that the sequencer and the fades step on exact sample boundaries, whatever
// block size the device asks for.
// The clock and the source have headers of their own, included here.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/AudioClock.h"
#include "audio/MixerSource.h"

namespace veskan {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixBlock = kMixRate / 1000;  // frames per millisecond

// The player's own volumes scale whole groups of sources.
enum class MixGroup : uint8_t { Other, Music, Sound, Count };

class Mixer {
 public:
  void AddSource(MixerSource* source, MixGroup group = MixGroup::Other);
  // 0..1; read by the device's thread, so it may be set at any time.
  void SetGroupGain(MixGroup group, float gain) { gains_[static_cast<size_t>(group)] = gain; }
  float GroupGain(MixGroup group) const { return gains_[static_cast<size_t>(group)]; }
  void RemoveSource(MixerSource* source);
  // The device's render function: writes `frames` interleaved stereo frames. With `out` null
  // (headless without a listener) the sources advance but nothing is mixed.
  void Render(float* out, int frames);
  const AudioClock& Clock() const { return clock_; }
  uint64_t FramesRendered() const { return frames_; }

 private:
  void NextBlock(bool audible);

  AudioClock clock_;
  std::vector<MixerSource*> sources_;
  std::vector<MixGroup> groups_;
  std::array<std::atomic<float>, static_cast<size_t>(MixGroup::Count)> gains_{1.0f, 1.0f, 1.0f};
  std::array<float, kMixBlock * 2> block_{};
  std::array<float, kMixBlock * 2> scratch_{};
  int blockPos_ = kMixBlock;
  uint64_t frames_ = 0;
};

// Gains that glide to their target over one block, so volume steps never click.
struct GainRamp {
  float left = 0, right = 0;
  float targetLeft = 0, targetRight = 0;
  void Set(float l, float r) { targetLeft = l, targetRight = r; }
  void Jump() { left = targetLeft, right = targetRight; }
};

// Hundredths of a decibel (0 is full, -10000 silence) as a linear gain.
float GainFromCentibels(int hundredthsDb);
// Balance as hundredths of a decibel (negative: right attenuated) to per-side gains.
void PanGains(int hundredthsDb, float& left, float& right);

}  // namespace veskan
