#include "save/SaveGame.h"

#include "audio/LGD_System.h"
#include "map/FieldSetup.h"
#include "map/LS_Field.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "script/LGD_Scripter.h"
#include "shell/Errors.h"
#include "shell/GameContext.h"
#include "shell/Log.h"
#include "shell/ResourceLocator.h"

namespace veskan {
namespace {

constexpr int kBuzzerSound = 3;

const TSaveStore& StoreOf(const GameContext& game) {
  if (!game.Saves || !game.SaveData) throw EVeskanError("Assertion failure (SaveGame): no save data");
  return *game.Saves;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kSaveSlotCount; }

}  // namespace

bool ReadSlotHeader(const GameContext& game, int slot, TLcfgSaveHeader& header) {
  ResetRecord(header);
  if (!ValidSlot(slot) || !game.Saves) return false;
  std::optional<std::string> path = game.Saves->FindSlot(slot);
  if (!path) return false;
  std::optional<std::string> bytes = game.Saves->ReadSlot(slot);
  return bytes && TLcfgSaveData::ParseHeader(*bytes, *path, header) && header.HasGame();
}

bool SlotHasGame(const GameContext& game, int slot) {
  TLcfgSaveHeader header;
  return ReadSlotHeader(game, slot, header);
}

bool SaveGameToSlot(GameContext& game, int slot) {
  const TSaveStore& store = StoreOf(game);
  TLcfgSystem& system = *game.System;
  const int32_t lastSlot = system.LastSaveSlot, saveCount = system.SaveCount;
  system.LastSaveSlot = slot;
  ++system.SaveCount;
  try {
    if (!ValidSlot(slot)) throw EVeskanError(SaveFileName(slot) + ": no such save slot");
    const std::string path = store.WriteSlot(slot, game.SaveData->Encode(LocalOleDateNow()));
    if (game.Resources) game.Resources->Forget();
    Log::Info("saved " + path);
    return true;
  } catch (const EVeskanError& e) {
    system.LastSaveSlot = lastSlot;
    system.SaveCount = saveCount;
    Log::Warn(std::string("the game was not saved: ") + e.what());
    system.PlaySystemSound(kBuzzerSound);
    return false;
  }
}

bool LoadGameFromSlot(GameContext& game, int slot) {
  const TSaveStore& store = StoreOf(game);
  if (!ValidSlot(slot)) return false;
  std::optional<std::string> path = store.FindSlot(slot);
  if (!path) return false;
  std::optional<std::string> bytes = store.ReadSlot(slot);
  if (!bytes) throw EReadError(*path + ": cannot be read");
  game.SaveData->Parse(*bytes, *path);
  return true;
}

void ResumeLoadedGame(GameContext& game) {
  TLcfgSystem& system = *game.System;
  system.CurrentScene = scField;
  // Played without its fade-in, but saved again as it was.
  const TLcfMusic saved = system.CurrentMusic;
  TLcfMusic music = saved;
  music.FadeIn = 0;
  system.PlayMusic(music, true);
  system.CurrentMusic = saved;
  if (game.Interpreter) game.Interpreter->RefreshPages();
  // The field goes on from the saved state: no fade of its own first entry.
  if (TLcfFieldScene* field = FieldSceneOf(game)) field->Started = true;
}

}  // namespace veskan
