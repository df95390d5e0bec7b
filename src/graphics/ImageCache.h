#pragma once
// Decoded image files kept for the run, and decoded ahead on worker threads. A map's tileset,
// character sets and panorama cost more to decode than one frame may spend; the field asks for
// them when a teleport is requested, and the frame that enters the map takes the finished
// pictures. What is used is always the same bytes the file decodes to now: an entry is keyed by
// the file's path, size and modification time, and a prefetch not yet started is decoded on the
// spot instead.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "graphics/DecodedImage.h"

namespace veskan {

struct CachedImage {
  DecodedImage Bitmap;
  std::string Note;  // the once-per-file note about a converted image, said when it is used
};

class ImageCache {
 public:
  // Pixel bytes kept at most; the least recently used images go first.
  explicit ImageCache(std::size_t byteLimit);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The file decoded: from the cache, from a prefetch (waiting for one under way), or now.
  // Errors are those of decoding the file now; failures are never kept.
  std::shared_ptr<const CachedImage> Load(const std::string& path, bool strict);
  // Queues the file for the workers unless it is kept or queued already. Never raises.
  void Prefetch(const std::string& path, bool strict);

  std::size_t Bytes() const;
  std::size_t Count() const;
  // Whether the file as it is now is kept, being decoded or queued.
  bool Knows(const std::string& path) const;
  std::size_t ByteLimit() const { return byteLimit_; }
  // Decodes done by a worker that a Load then used: tests see that the prefetch was taken.
  uint64_t PrefetchHits() const;
  // Loads of a file asked for ahead, whether a worker had decoded it yet or not, and loads of a
  // file never asked for that decoded it then. Both follow from the order of calls alone, so a
  // run gives the same counts on any machine.
  uint64_t AskedAheadLoads() const;
  uint64_t UnaskedDecodes() const;
  // Drops every kept image and waits for the workers to go idle.
  void Clear();

 private:
  enum class State { Queued, Running, Done };
  struct Entry {
    ImageCache::State State = ImageCache::State::Queued;
    bool Strict = false;
    std::string Path;
    std::shared_ptr<const CachedImage> Image;
    std::list<std::string>::iterator Recent;  // valid when Done
    bool FromWorker = false;
    bool Asked = false;  // by Prefetch, and not yet loaded since
  };

  static std::string KeyOf(const std::string& path, bool strict);
  static std::shared_ptr<CachedImage> Decode(const std::string& path, bool strict);
  void Store(const std::string& key, std::shared_ptr<const CachedImage> image, bool fromWorker);
  void Evict();
  // Decodes the first queued file, the lock released meanwhile.
  void RunQueued(std::unique_lock<std::mutex>& lock);
  void WorkerLoop();

  const std::size_t byteLimit_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> recent_;  // Done keys, most recently used first
  std::deque<std::string> queue_;  // Queued keys in order
  std::size_t bytes_ = 0;
  uint64_t prefetchHits_ = 0;
  uint64_t askedAheadLoads_ = 0, unaskedDecodes_ = 0;
  bool stopping_ = false;
  int busy_ = 0;  // workers decoding now
  std::vector<std::thread> workers_;
};

// The run's cache of decoded image files, used by LoadImageFile.
ImageCache& SharedImageCache();

}  // namespace veskan
