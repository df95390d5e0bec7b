#pragma once
// Headless audio: no device. The frame clock pulls exactly one 60-fps frame of the mix at a
// time, so a run renders the same samples every time; optionally the mix goes to a wave file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace veskan::platform {

// A 16-bit stereo 48 kHz wave file, written as the samples come; the sizes are fixed on close.
class WaveFileWriter {
 public:
  explicit WaveFileWriter(const std::string& path);  // throws std::runtime_error
  ~WaveFileWriter();
  WaveFileWriter(const WaveFileWriter&) = delete;
  WaveFileWriter& operator=(const WaveFileWriter&) = delete;
  void Write(const float* interleaved, int frames);
  void Close();

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  uint64_t dataBytes_ = 0;
  std::vector<int16_t> scratch_;
};

class HeadlessAudioDevice final : public AudioDevice {
 public:
  HeadlessAudioDevice(AudioRenderFn render, const std::string& wavePath);
  void Lock() override {}
  void Unlock() override {}
  void RenderVideoFrame() override;
  bool Audible() const override { return writer_ != nullptr; }

 private:
  AudioRenderFn render_;
  std::unique_ptr<WaveFileWriter> writer_;
  std::vector<float> buffer_;
};

}  // namespace veskan::platform
