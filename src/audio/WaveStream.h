#pragma once
// A long wave file played while it is decoded: its head is read where the music starts, the rest
// is read and decoded in pieces by a worker, ahead of the mixer, which waits only in the rare
// case that it catches up.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/RiffWave.h"

namespace veskan {

class WaveStream {
 public:
  // Files shorter than this are decoded whole: a worker would cost more than it saves.
  static constexpr size_t kMinimumBytes = 512 * 1024;
  static constexpr size_t kPieceFrames = 16384;

  // The stream of a plain PCM or float wave file of at least kMinimumBytes, or null (the caller
  // decodes the file whole then). Only the head is read here.
  static std::shared_ptr<WaveStream> Open(const std::string& path);
  ~WaveStream();
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  // The whole length, zeros past what is decoded so far.
  std::shared_ptr<const PcmData> Pcm() const { return pcm_; }
  size_t DecodedFrames() const { return decoded_.load(std::memory_order_acquire); }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Returns once frames [0, frames) are decoded, or the worker has stopped short of them.
  void WaitFor(size_t frames);

 private:
  WaveStream(std::string path, const PcmLayout& layout);
  void Decode();

  std::string path_;
  PcmLayout layout_;
  std::shared_ptr<PcmData> pcm_;
  std::atomic<size_t> decoded_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable progress_;
  std::thread worker_;
};

}  // namespace veskan
