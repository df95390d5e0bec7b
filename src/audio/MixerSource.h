#pragma once
// What the mixer renders: anything that sounds.
namespace veskan {

class MixerSource {
 public:
  virtual ~MixerSource() = default;
  // Called at the start of each millisecond, before that millisecond is mixed.
  virtual void OnMillisecond() {}
  // Adds `frames` stereo frames into `out`; with `out` null only advances its state.
  virtual void Mix(float* out, int frames) = 0;
};

}  // namespace veskan
