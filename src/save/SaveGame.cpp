#include "save/SaveGame.h"

#include "base/Counter.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "save/PendingSave.h"
#include "save/SaveFile.h"
#include "save/SaveStore.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"

namespace veskan {
namespace {

const SaveStore& StoreOf(const GameContext& game) {
  if (!game.Saves || !game.SaveData) throw GameError("Assertion failure (SaveGame): no save data");
  return *game.Saves;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kSaveSlotCount; }

}  // namespace

bool ReadSlotHeader(const GameContext& game, int slot, SaveHeader& header) {
  ResetRecord(header);
  if (!ValidSlot(slot) || !game.Saves) return false;
  std::optional<std::string> path = game.Saves->FindSlot(slot);
  if (!path) return false;
  std::optional<std::string> bytes = game.Saves->ReadSlot(slot);
  return bytes && SaveFile::ParseHeader(*bytes, *path, header) && header.HasGame();
}

bool SlotHasGame(const GameContext& game, int slot) {
  SaveHeader header;
  return ReadSlotHeader(game, slot, header);
}

bool SaveGameToSlot(GameContext& game, int slot) {
  std::optional<PendingSave> save = PendingSave::Begin(game, slot);
  return save && save->Wait(game);
}

bool LoadGameFromSlot(GameContext& game, int slot) {
  const SaveStore& store = StoreOf(game);
  if (!ValidSlot(slot)) return false;
  std::optional<std::string> path = store.FindSlot(slot);
  if (!path) return false;
  std::optional<std::string> bytes = store.ReadSlot(slot);
  if (!bytes) throw ReadError(*path + ": cannot be read");
  game.SaveData->Parse(*bytes, *path);
  // The face of the message being shown and a changed window skin are the save's, not the
  // running game's.
  game.System->AfterLoad();
  return true;
}

void ResumeLoadedGame(GameContext& game) {
  SystemState& system = *game.System;
  system.CurrentScene = scField;
  // Played without its fade-in, but saved again as it was.
  const MusicRecord saved = system.CurrentMusic;
  MusicRecord music = saved;
  music.FadeIn = 0;
  system.PlayMusic(music, true);
  system.CurrentMusic = saved;
  if (game.Interpreter) game.Interpreter->RefreshPages();
  // The field goes on from the saved state: no fade of its own first entry.
  if (FieldScene* field = FieldSceneOf(game)) field->Started = true;
}

}  // namespace veskan
