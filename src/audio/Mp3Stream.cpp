#include "audio/Mp3Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "audio/FileReads.h"
#include "base/DataFile.h"
#include "base/Log.h"

namespace veskan {
namespace {

// Enough to find the first frame after any tag a head can carry: the decoder gives up on junk
// long before this.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kReadChunk = 1024 * 1024;

// The bytes an ID3v2 tag in front of the first frame takes, its header included; 0 without one.
size_t TagBytes(const uint8_t* head, size_t size) {
  if (size < 10 || std::memcmp(head, "ID3", 3) != 0) return 0;
  size_t bytes = 0;
  for (int i = 6; i < 10; ++i) bytes = (bytes << 7) | (head[i] & 0x7F);
  const bool footer = (head[5] & 0x10) != 0;
  return bytes + 10 + (footer ? 10 : 0);
}

class File {
 public:
  explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int Fd() const { return fd_; }
  // The size of a regular file, or -1.
  int64_t Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path) {
  File file(path);
  const int64_t size = file.Size();
  if (size < 0) throw std::runtime_error(path + ": cannot be opened");
  if (static_cast<uint64_t>(size) > kSoundFileLimit)
    throw std::runtime_error(path + ": the file is too large (" + std::to_string(size) + " bytes)");
  std::vector<uint8_t> head(std::min<size_t>(static_cast<size_t>(size), kHeadBytes));
  head.resize(ReadAt(file.Fd(), head.data(), head.size(), 0));
  // A tag with pictures in it can be far longer than the head: the head then reaches past it.
  const size_t tag = TagBytes(head.data(), head.size());
  if (tag > 0 && tag < static_cast<size_t>(size)) {
    head.resize(std::min<size_t>(static_cast<size_t>(size), tag + kHeadBytes));
    head.resize(ReadAt(file.Fd(), head.data(), head.size(), 0));
  }
  // The head decides here, where the song starts, whether it plays and at what rate.
  const int rate = platform::Mp3Decoder::FromMemory(std::move(head))->Rate();
  return std::unique_ptr<Mp3Stream>(new Mp3Stream(path, rate));
}

Mp3Stream::Mp3Stream(std::string path, int rate) : path_(std::move(path)), rate_(rate) {
  worker_ = std::thread([this] { Decode(); });
}

Mp3Stream::~Mp3Stream() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

int Mp3Stream::Read(float* interleaved, int frames) {
  std::unique_lock lock(mutex_);
  int got = 0;
  while (got < frames) {
    changed_.wait(lock, [&] { return !queue_.empty() || finished_; });
    if (queue_.empty()) break;  // the worker has stopped: the stream ends here for good
    Piece& piece = queue_.front();
    if (piece.samples.empty()) break;  // the end of the stream, until the next Rewind
    const size_t available = piece.samples.size() / 2 - piece.used;
    const size_t take = std::min(available, static_cast<size_t>(frames - got));
    std::memcpy(interleaved + 2 * static_cast<size_t>(got), piece.samples.data() + 2 * piece.used,
                take * 2 * sizeof(float));
    piece.used += take;
    got += static_cast<int>(take);
    queuedFrames_ -= take;
    if (piece.used * 2 == piece.samples.size()) queue_.pop_front();
  }
  lock.unlock();
  changed_.notify_all();
  return got;
}

void Mp3Stream::Rewind() {
  std::unique_lock lock(mutex_);
  if (!queue_.empty() && queue_.front().samples.empty()) {
    // The worker went on from the start already.
    queue_.pop_front();
    return;
  }
  if (queue_.empty() && finished_) return;
  // Back to the start from the middle: what is queued is thrown away and decoded again.
  queue_.clear();
  queuedFrames_ = 0;
  finished_ = false;
  ++generation_;
  lock.unlock();
  changed_.notify_all();
}

bool Mp3Stream::Push(Piece piece, uint64_t generation) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stop_ || generation_ != generation || queuedFrames_ < kAheadFrames; });
  if (stop_ || generation_ != generation) return false;
  queuedFrames_ += piece.samples.size() / 2;
  queue_.push_back(std::move(piece));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void Mp3Stream::Decode() {
  std::unique_ptr<platform::Mp3Decoder> decoder;
  {
    File file(path_);
    const int64_t size = file.Size();
    std::vector<uint8_t> bytes(static_cast<size_t>(std::clamp<int64_t>(size, 0, kSoundFileLimit)));
    size_t done = 0;
    while (done < bytes.size()) {
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
      }
      const size_t want = std::min(kReadChunk, bytes.size() - done);
      const size_t got = ReadAt(file.Fd(), bytes.data() + done, want, done);
      done += got;
      if (got < want) break;
    }
    bytes.resize(done);
    try {
      if (size >= 0) decoder = platform::Mp3Decoder::FromMemory(std::move(bytes));
    } catch (const std::exception& e) {
      Log::WarnOnce(path_, path_ + ": " + e.what());
    }
  }
  uint64_t generation = 0;
  while (true) {
    if (decoder) {
      DecodeFrom(*decoder, generation);
    } else {
      Log::WarnOnce(path_, path_ + ": the MP3 file could not be read to its end");
    }
    std::unique_lock lock(mutex_);
    if (generation == generation_) finished_ = true;
    lock.unlock();
    changed_.notify_all();
    lock.lock();
    // Waits for a reader that goes back to the start, or for the end.
    changed_.wait(lock, [&] { return stop_ || generation_ != generation; });
    if (stop_) return;
    generation = generation_;
    lock.unlock();
    if (decoder) decoder->Rewind();
  }
}

void Mp3Stream::DecodeFrom(platform::Mp3Decoder& decoder, uint64_t generation) {
  size_t sinceStart = 0;
  while (true) {
    Piece piece;
    piece.samples.resize(2 * static_cast<size_t>(kPieceFrames));
    const int got = decoder.Read(piece.samples.data(), kPieceFrames);
    piece.samples.resize(2 * static_cast<size_t>(std::max(got, 0)));
    const bool end = got <= 0;
    if (!Push(std::move(piece), generation)) return;
    if (!end) {
      sinceStart += static_cast<size_t>(got);
      continue;
    }
    // Nothing from the start on: the reader hears the stream end for good.
    if (sinceStart == 0) return;
    decoder.Rewind();
    sinceStart = 0;
  }
}

}  // namespace veskan
