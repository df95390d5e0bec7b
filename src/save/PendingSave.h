#pragma once
// A save on its way to the disk: the update gathers the game's bytes, the save store's worker
// writes, flushes and renames them, and the frames go on meanwhile.
#include <cstdint>
#include <optional>
#include <string>

namespace veskan {

struct GameContext;
struct SaveWriteResult;

class PendingSave {
 public:
  // Gathers the running game and starts writing it into the slot: the slot becomes the last
  // one saved and the save is counted. Nothing when it cannot even start (no such slot): the
  // buzzer has played and the reason is logged.
  static std::optional<PendingSave> Begin(GameContext& game, int slot);

  // Once the write has ended: true when the slot holds the new save. A save that could not be
  // written leaves the old file and the counters as they were, plays the buzzer and logs the
  // reason: false. Nothing while the write goes on.
  std::optional<bool> Finished(GameContext& game) const;
  // The same, waiting for the write; `error` gets the reason of a failure.
  bool Wait(GameContext& game, std::string* error = nullptr) const;

  int Slot() const { return slot_; }

 private:
  PendingSave(int slot, int32_t lastSlotBefore, int32_t saveCountBefore)
      : slot_(slot), lastSlotBefore_(lastSlotBefore), saveCountBefore_(saveCountBefore) {}
  bool Conclude(GameContext& game, const SaveWriteResult& result, std::string* error = nullptr) const;

  int slot_;
  int32_t lastSlotBefore_, saveCountBefore_;
};

}  // namespace veskan
