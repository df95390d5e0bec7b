#include "graphics/ImageCache.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "graphics/ImageLoader.h"

namespace veskan {
namespace {

// A map needs a few images at once; more workers would take cores from the game's own threads.
constexpr unsigned kMaxWorkers = 3;
// Enough for several maps' worth of tilesets, character sets and two large panoramas.
constexpr std::size_t kSharedByteLimit = std::size_t{48} << 20;

std::size_t PixelBytes(const CachedImage& image) {
  return image.Bitmap.Pixels.size() + sizeof(image.Bitmap.Palette);
}

}  // namespace

ImageCache::ImageCache(std::size_t byteLimit) : byteLimit_(byteLimit) {}

ImageCache::~ImageCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  for (std::thread& t : workers_) t.join();
}

std::string ImageCache::KeyOf(const std::string& path, bool strict) {
  // A file written again during the run is decoded again.
  std::error_code error;
  std::string key = strict ? "S|" : "L|";
  const auto size = std::filesystem::file_size(path, error);
  key += error ? std::string("?") : std::to_string(size);
  const auto time = std::filesystem::last_write_time(path, error);
  key += ':';
  key += error ? std::string("?") : std::to_string(time.time_since_epoch().count());
  key += '|';
  key += path;
  return key;
}

std::shared_ptr<CachedImage> ImageCache::Decode(const std::string& path, bool strict) {
  auto image = std::make_shared<CachedImage>();
  const std::vector<uint8_t> bytes = ReadImageFileBytes(path);
  DecodeImage(image->Bitmap, bytes, path, strict, image->Note);
  return image;
}

std::shared_ptr<const CachedImage> ImageCache::Load(const std::string& path, bool strict) {
  const std::string key = KeyOf(path, strict);
  bool asked = false;
  {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(key);
    asked = it != entries_.end() && it->second.Asked;
    if (asked) {
      ++askedAheadLoads_;
      it->second.Asked = false;
    }
    if (it != entries_.end() && it->second.State == State::Queued) {
      // Not started: decoding it here is sooner than waiting for a worker to reach it.
      queue_.erase(std::find(queue_.begin(), queue_.end(), key));
      entries_.erase(it);
      it = entries_.end();
    }
    if (it != entries_.end() && it->second.State == State::Running) {
      // Meanwhile this thread decodes what is still queued: the entry needs those next.
      auto finished = [&] {
        auto now = entries_.find(key);
        return now == entries_.end() || now->second.State == State::Done;
      };
      while (!finished()) {
        if (queue_.empty()) {
          changed_.wait(lock, [&] { return finished() || !queue_.empty(); });
          continue;
        }
        RunQueued(lock);
      }
      it = entries_.find(key);
    }
    if (it != entries_.end()) {
      Entry& entry = it->second;
      recent_.splice(recent_.begin(), recent_, entry.Recent);
      if (entry.FromWorker) {
        ++prefetchHits_;
        entry.FromWorker = false;
      }
      return entry.Image;
    }
  }
  // A failed prefetch left nothing: decoding again raises the file's own error here.
  std::shared_ptr<const CachedImage> image = Decode(path, strict);
  std::lock_guard lock(mutex_);
  if (!asked) ++unaskedDecodes_;
  Store(key, image, false);
  return image;
}

void ImageCache::Prefetch(const std::string& path, bool strict) {
  const std::string key = KeyOf(path, strict);
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || entries_.count(key)) return;
    Entry& entry = entries_[key];
    entry.Path = path;
    entry.Strict = strict;
    entry.Asked = true;
    queue_.push_back(key);
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min<std::size_t>({kMaxWorkers, cores - 1, queue_.size() + busy_});
    try {
      while (workers_.size() < wanted) workers_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::exception&) {
      // No thread to be had: the image is decoded when it is used.
      if (workers_.empty()) {
        queue_.pop_back();
        entries_.erase(key);
        return;
      }
    }
  }
  changed_.notify_all();
}

void ImageCache::Store(const std::string& key, std::shared_ptr<const CachedImage> image, bool fromWorker) {
  const std::size_t size = PixelBytes(*image);
  if (size > byteLimit_) {
    entries_.erase(key);
    return;
  }
  Entry& entry = entries_[key];
  if (entry.State == State::Done) {
    // Two decodes of one file met: the bytes are equal, the first stays.
    return;
  }
  if (entry.State == State::Queued) {
    // Asked for again while this decode ran: nothing left for a worker to do.
    auto queued = std::find(queue_.begin(), queue_.end(), key);
    if (queued != queue_.end()) queue_.erase(queued);
  }
  entry.State = State::Done;
  entry.Image = std::move(image);
  entry.FromWorker = fromWorker;
  recent_.push_front(key);
  entry.Recent = recent_.begin();
  bytes_ += size;
  Evict();
}

void ImageCache::Evict() {
  while (bytes_ > byteLimit_ && !recent_.empty()) {
    auto it = entries_.find(recent_.back());
    bytes_ -= PixelBytes(*it->second.Image);
    entries_.erase(it);
    recent_.pop_back();
  }
}

void ImageCache::RunQueued(std::unique_lock<std::mutex>& lock) {
  const std::string key = queue_.front();
  queue_.pop_front();
  auto found = entries_.find(key);
  if (found == entries_.end() || found->second.State != State::Queued) return;
  Entry& entry = found->second;
  entry.State = State::Running;
  const std::string path = entry.Path;
  const bool strict = entry.Strict;
  ++busy_;
  lock.unlock();
  std::shared_ptr<const CachedImage> image;
  try {
    image = Decode(path, strict);
  } catch (...) {
    // The frame that uses it decodes it again and meets the error there.
  }
  lock.lock();
  --busy_;
  if (image)
    Store(key, std::move(image), true);
  else
    entries_.erase(key);
  changed_.notify_all();
}

void ImageCache::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    RunQueued(lock);
  }
}

std::size_t ImageCache::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

bool ImageCache::Knows(const std::string& path) const {
  const std::string strict = KeyOf(path, true), lenient = KeyOf(path, false);
  std::lock_guard lock(mutex_);
  return entries_.count(strict) > 0 || entries_.count(lenient) > 0;
}

std::size_t ImageCache::Count() const {
  std::lock_guard lock(mutex_);
  return recent_.size();
}

uint64_t ImageCache::PrefetchHits() const {
  std::lock_guard lock(mutex_);
  return prefetchHits_;
}

uint64_t ImageCache::AskedAheadLoads() const {
  std::lock_guard lock(mutex_);
  return askedAheadLoads_;
}

uint64_t ImageCache::UnaskedDecodes() const {
  std::lock_guard lock(mutex_);
  return unaskedDecodes_;
}

void ImageCache::Clear() {
  std::unique_lock lock(mutex_);
  for (const std::string& key : queue_) entries_.erase(key);
  queue_.clear();
  changed_.wait(lock, [&] { return busy_ == 0; });
  for (const std::string& key : recent_) entries_.erase(key);
  recent_.clear();
  bytes_ = 0;
}

ImageCache& SharedImageCache() {
  static ImageCache cache(kSharedByteLimit);
  return cache;
}

}  // namespace veskan
