/*
 * Starts a save into a slot and settles the outcome later. Begin notes the old last slot and save
 * count, sets the new ones and hands the encoded bytes to the save store. Finished polls and Wait
 * blocks, and both end in Conclude, which keeps the new counters or puts the old ones back. The
 * store's result can be taken once, so a save is concluded by one of them, not both.
 */
#include "save/PendingSave.h"

#include "base/Counter.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "save/SaveFile.h"
#include "save/SaveStore.h"

namespace veskan {
namespace {

constexpr int kBuzzerSound = 3;

// Only reports the refusal; putting the counters back is left to the caller.
void Refuse(GameContext& game, const std::string& why) {
  Log::Warn("the game was not saved: " + why);
  game.System->PlaySystemSound(kBuzzerSound);
}

}  // namespace

std::optional<PendingSave> PendingSave::Begin(GameContext& game, int slot) {
  if (!game.Saves || !game.SaveData) throw GameError("Assertion failure (SaveGame): no save data");
  SystemState& system = *game.System;
  if (slot < 1 || slot > kSaveSlotCount) {
    Refuse(game, SaveFileName(slot) + ": no such save slot");
    return std::nullopt;
  }
  // Holds the old values: saving to slot 5 after slot 2 keeps the 2 for a failure.
  PendingSave save(slot, system.LastSaveSlot, system.SaveCount);
  // Set before Encode runs, so that whatever it reads from the system state is already new.
  system.LastSaveSlot = slot;
  CountUp(system.SaveCount);
  try {
    game.Saves->StartWrite(slot, game.SaveData->Encode(LocalOleDateNow()));
  } catch (const GameError& e) {
    system.LastSaveSlot = save.lastSlotBefore_;
    system.SaveCount = save.saveCountBefore_;
    Refuse(game, e.what());
    return std::nullopt;
  }
  return save;
}

std::optional<bool> PendingSave::Finished(GameContext& game) const {
  std::optional<SaveWriteResult> result = game.Saves->FinishedWrite();
  if (!result) return std::nullopt;
  return Conclude(game, *result);
}

bool PendingSave::Wait(GameContext& game, std::string* error) const {
  std::optional<SaveWriteResult> result = game.Saves->WaitForWrite();
  if (!result) throw GameError("Assertion failure (PendingSave): the write's result was taken already");
  return Conclude(game, *result, error);
}

// `error` is written on failure only.
bool PendingSave::Conclude(GameContext& game, const SaveWriteResult& result, std::string* error) const {
  if (result.Ok()) {
    // The new file is in the game folder's listing when it next is looked at; nothing else is
    // listed again.
    if (game.Resources) game.Resources->Refresh();
    Log::Info("saved " + result.Path);
    return true;
  }
  SystemState& system = *game.System;
  system.LastSaveSlot = lastSlotBefore_;
  system.SaveCount = saveCountBefore_;
  if (error) *error = result.Error;
  Refuse(game, result.Error);
  return false;
}

}  // namespace veskan
