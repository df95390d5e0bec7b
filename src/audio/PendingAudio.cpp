#include "audio/PendingAudio.h"

#include <exception>
#include <memory>
#include <string>
#include <system_error>

#include "base/Log.h"

namespace veskan {

namespace {

// Work that once ran inside the game's audio calls now may run in the mixer's: whatever goes
// wrong is a warning there too, never an escape from the audio thread.
void Run(const PendingAudio::Op& op) {
  try {
    op();
  } catch (const std::exception& e) {
    Log::Warn(std::string("audio: ") + e.what());
  } catch (...) {
    Log::Warn("audio: a queued operation failed");
  }
}

}  // namespace

PendingAudio::~PendingAudio() = default;

void PendingAudio::Then(Op op) {
  if (waiting_.empty())
    op();
  else
    waiting_.push_back(std::move(op));
}

void PendingAudio::Load(std::function<Op()> read) {
  auto result = std::make_shared<std::future<Op>>();
  try {
    *result = std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    *result = std::async(std::launch::deferred, std::move(read));  // no thread to be had: read in turn
  }
  waiting_.push_back([result] {
    if (Op start = result->get()) start();
  });
}

void PendingAudio::Settle() {
  // Taken out first: what runs now runs at once, in order, even if it asks for more.
  while (!waiting_.empty()) {
    std::deque<Op> now = std::move(waiting_);
    waiting_.clear();
    for (Op& op : now) Run(op);
  }
}

}  // namespace veskan
