#pragma once
// A compressed song decoded ahead of the mixer: its head is checked where the music starts, the
// whole file is read and decoded in pieces by a worker, and the mixer waits only in the rare
// case that it catches up. It reads exactly what a decoder over the whole file would, end of
// stream and repeat included, so what is heard does not depend on the worker's timing.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Mp3Decoder.h"

namespace veskan {

class Mp3Stream final : public platform::Mp3Decoder {
 public:
  static constexpr int kPieceFrames = 4096;
  // How far the worker runs ahead: about three seconds at CD rate.
  static constexpr size_t kAheadFrames = 32 * kPieceFrames;

  // Throws std::runtime_error when the file cannot be read or its head is not MP3.
  static std::unique_ptr<Mp3Stream> Open(const std::string& path);
  ~Mp3Stream() override;
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  int Rate() const override { return rate_; }
  int Read(float* interleaved, int frames) override;
  void Rewind() override;

 private:
  // A decoded piece; an empty one marks the end of the stream.
  struct Piece {
    std::vector<float> samples;
    size_t used = 0;  // frames already read
  };

  Mp3Stream(std::string path, int rate);
  void Decode();
  // Decodes the whole file into the queue, from the start, until told to stop or start again.
  void DecodeFrom(platform::Mp3Decoder& decoder, uint64_t generation);
  bool Push(Piece piece, uint64_t generation);

  std::string path_;
  int rate_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> queue_;
  size_t queuedFrames_ = 0;
  bool finished_ = false;
  bool stop_ = false;
  uint64_t generation_ = 0;  // raised when the reader goes back to the start unexpectedly
  std::thread worker_;
};

}  // namespace veskan
