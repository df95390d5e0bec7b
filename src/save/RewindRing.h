#pragma once
// The moments rewind steps back through: snapshots of the game (quick save files kept in
// memory) tagged with the game frame they were taken at, the oldest dropped first once the
// ring holds more than its span of play or its bytes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace veskan {

class RewindRing {
 public:
  static constexpr size_t kDefaultBytes = 32u << 20;
  static constexpr uint64_t kDefaultSpanFrames = 60 * 60;

  explicit RewindRing(size_t maxBytes = kDefaultBytes, uint64_t spanFrames = kDefaultSpanFrames);

  struct Snapshot {
    uint64_t Frame = 0;  // the game's frame counter
    uint64_t Tick = 0;   // the player's own frame, for the log
    std::string Bytes;
  };

  // A snapshot at `frame`; one older than the newest (play went back) first drops the newer.
  void Push(uint64_t frame, std::string bytes, uint64_t tick = 0);
  // The newest snapshot at or before `frame`, or null.
  const Snapshot* AtOrBefore(uint64_t frame) const;
  // Drops every snapshot after `frame`: play goes on from there.
  void DropAfter(uint64_t frame);
  void Clear();

  bool Empty() const { return ring_.empty(); }
  size_t Count() const { return ring_.size(); }
  size_t Bytes() const { return bytes_; }
  size_t MaxBytes() const { return maxBytes_; }
  const Snapshot* Oldest() const { return ring_.empty() ? nullptr : &ring_.front(); }
  const Snapshot* Newest() const { return ring_.empty() ? nullptr : &ring_.back(); }

 private:
  void DropOldest();

  std::deque<Snapshot> ring_;
  size_t bytes_ = 0;
  size_t maxBytes_;
  uint64_t spanFrames_;
};

}  // namespace veskan
