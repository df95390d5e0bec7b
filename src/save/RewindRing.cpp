/*
 * Keeps snapshots in a deque with the newest at the back, and bytes_ as the running sum of their
 * sizes; an add or a drop must change both.
 */
#include "save/RewindRing.h"

namespace veskan {

RewindRing::RewindRing(size_t maxBytes, uint64_t spanFrames) : maxBytes_(maxBytes), spanFrames_(spanFrames) {}

void RewindRing::DropOldest() {
  bytes_ -= ring_.front().Bytes.size();
  ring_.pop_front();
}

void RewindRing::Push(uint64_t frame, std::string bytes, uint64_t tick) {
  // For frame 100 this drops from 100 on, so a retaken frame replaces its old snapshot; the test
  // for 0 keeps the unsigned subtraction from wrapping.
  DropAfter(frame == 0 ? 0 : frame - 1);
  // A snapshot bigger than the whole bound is not kept: it would empty the ring for nothing.
  if (bytes.size() > maxBytes_) return;
  // Counted before the move below empties the string.
  bytes_ += bytes.size();
  ring_.push_back({frame, tick, std::move(bytes)});
  while (bytes_ > maxBytes_) DropOldest();
  while (ring_.size() > 1 && ring_.front().Frame + spanFrames_ < frame) DropOldest();
}

const RewindRing::Snapshot* RewindRing::AtOrBefore(uint64_t frame) const {
  for (auto it = ring_.rbegin(); it != ring_.rend(); ++it)
    if (it->Frame <= frame) return &*it;
  return nullptr;
}

void RewindRing::DropAfter(uint64_t frame) {
  while (!ring_.empty() && ring_.back().Frame > frame) {
    bytes_ -= ring_.back().Bytes.size();
    ring_.pop_back();
  }
}

void RewindRing::Clear() {
  ring_.clear();
  bytes_ = 0;
}

}  // namespace veskan
