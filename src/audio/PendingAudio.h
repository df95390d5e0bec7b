#pragma once
// Audio work in the order the game asked for it, where some of it waits for a file that a
// worker reads and decodes. Everything queued runs, in order, at the latest before the mixer
// renders its next piece, so what is heard is what doing it all on the spot gives: nothing
// renders in between, so no clock has moved.
#include <deque>
#include <functional>
#include <future>

namespace veskan {

class PendingAudio {
 public:
  using Op = std::function<void()>;

  PendingAudio() = default;
  ~PendingAudio();
  PendingAudio(const PendingAudio&) = delete;
  PendingAudio& operator=(const PendingAudio&) = delete;

  bool Empty() const { return waiting_.empty(); }
  // Runs `op` now when nothing waits, else after everything that does.
  void Then(Op op);
  // Runs `read` on a worker at once; what it returns runs in its turn, once it is there.
  void Load(std::function<Op()> read);
  // Runs everything queued, waiting for the workers it needs.
  void Settle();

 private:
  std::deque<Op> waiting_;
};

}  // namespace veskan
