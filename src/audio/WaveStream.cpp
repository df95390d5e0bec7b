/*
 * Decodes a PCM or float wave file in the background while it is already being played. Open reads
 * just the head to get the layout, and the constructor allocates all samples as silence and starts
 * the worker that fills them piece by piece. Readers share that array and use WaitFor to block
 * until the frames they need are counted in decoded_.
 */
#include "audio/WaveStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "audio/FileReads.h"
#include "base/DataFile.h"
#include "base/Log.h"

namespace veskan {
namespace {

constexpr size_t kHeadBytes = 64 * 1024;

}  // namespace

std::shared_ptr<WaveStream> WaveStream::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::vector<uint8_t> head(kHeadBytes);
  size_t got = 0;
  // A file failing these checks leaves got at 0, which makes Open return null.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uint64_t>(info.st_size) >= kMinimumBytes &&
      static_cast<uint64_t>(info.st_size) <= kSoundFileLimit)
    got = ReadAt(fd, head.data(), head.size(), 0);
  ::close(fd);
  PcmLayout layout;
  if (got == 0 || !ReadPcmLayout(head.data(), got, static_cast<uint64_t>(info.st_size), layout))
    return nullptr;
  return std::shared_ptr<WaveStream>(new WaveStream(path, layout));
}

WaveStream::WaveStream(std::string path, const PcmLayout& layout)
    : path_(std::move(path)), layout_(layout), pcm_(std::make_shared<PcmData>()) {
  pcm_->rate = layout.rate;
  pcm_->channels = layout.channels;
  pcm_->sourceTag = layout.tag;
  pcm_->sourceBits = layout.bits;
  pcm_->samples.assign(layout.frames * static_cast<size_t>(layout.channels), 0.0f);
  // Started last, as Decode writes straight into the samples sized above.
  worker_ = std::thread([this] { Decode(); });
}

WaveStream::~WaveStream() {
  // The flag is checked between pieces, so the join waits for the piece in progress.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void WaveStream::Decode() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<uint8_t> piece(kPieceFrames * layout_.stride);
  float* out = pcm_->samples.data();
  size_t done = 0;
  while (fd >= 0 && done < layout_.frames && !stop_) {
    const size_t want = std::min(kPieceFrames, layout_.frames - done);
    const size_t got =
        ReadAt(fd, piece.data(), want * layout_.stride, layout_.dataOffset + done * layout_.stride);
    // The division drops a frame that was only partly read.
    const size_t frames = got / layout_.stride;
    DecodePcmFrames(layout_, piece.data(), frames, out + done * static_cast<size_t>(layout_.channels));
    done += frames;
    {
      // Storing under the mutex keeps a waiter from missing the notification between its check and
      // its sleep.
      std::lock_guard lock(mutex_);
      decoded_.store(done, std::memory_order_release);
    }
    progress_.notify_all();
    if (frames < want) {
      // Cut short or unreadable after its head: the rest stays silent.
      Log::WarnOnce(path_, path_ + ": the wave file could not be read to its end");
      break;
    }
  }
  if (fd >= 0) ::close(fd);
  {
    std::lock_guard lock(mutex_);
    // Also reached when the file did not open or the loop ended early, so that waiters are
    // released.
    finished_.store(true, std::memory_order_release);
  }
  progress_.notify_all();
}

void WaveStream::WaitFor(size_t frames) {
  if (DecodedFrames() >= frames || Finished()) return;
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return DecodedFrames() >= frames || Finished(); });
}

}  // namespace veskan
