#pragma once
// Quick save, quick load and rewind: the keys (and the headless options that stand for them)
// noticed every tick, carried out between two frames of the frame loop, where the game's state
// is whole; a memory ring of snapshots every 15 frames for rewind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "graphics/ScreenNote.h"
#include "save/QuickSlot.h"
#include "save/RewindRing.h"

namespace veskan {

struct GameContext;

// Thrown from a tick inside a battle's own loops when a quick load or a rewind is asked for:
// the battle's state is not in the save, so its loops are left for the frame loop.
struct QuickPlayUnwind {};

class QuickPlay {
 public:
  static constexpr uint32_t kSnapshotEvery = 15;
  // Rewind goes back this many game frames per shown frame.
  static constexpr int kRewindSpeed = 4;

  QuickPlay(GameContext& game, const PlayerOptions& options, std::string slotFolder);

  // At the end of every frame's wait: notices the keys. May throw QuickPlayUnwind in battle.
  void OnTick(uint64_t tick);
  // Between two frames of the frame loop: does what was asked, then keeps a snapshot when due.
  void AtFrameBoundary();
  // Back at the title: nothing of the game that ended can be rewound to.
  void Reset();

  const QuickSlot& Slot() const { return slot_; }
  const RewindRing& Ring() const { return ring_; }
  ScreenNote& Note() { return note_; }

 private:
  void QuickSave();
  void QuickLoad();
  // Steps back while the key is held, or for `frames` game frames when set (headless).
  void Rewind(std::optional<int64_t> frames);
  // Puts the game at the moment of `bytes`; false (with a note) when it cannot be read.
  bool Restore(const std::string& bytes, const std::string& name, bool resume);
  void TakeSnapshot();
  std::string NewestMoment() const;
  void Say(const std::string& text);
  bool KeyDown(uint8_t which) const;
  uint32_t GameFrame() const;
  bool InPlay() const;

  GameContext& game_;
  QuickSlot slot_;
  RewindRing ring_;
  ScreenNote note_;
  std::vector<uint64_t> saveAt_, loadAt_;
  std::vector<RewindRequest> rewindAt_;
  bool saveAsked_ = false, loadAsked_ = false, rewindAsked_ = false;
  bool wasDown_[3] = {false, false, false};
  bool rewinding_ = false;
  int lastScene_ = -1;
  std::optional<uint32_t> lastSnapshot_;
  // The newest moment before the running battle began, kept when the battle starts.
  std::string preBattle_;
};

}  // namespace veskan
