#pragma once
// What the map command handlers share: the field's objects as a command sees them, and the
// variables the commands read and write. Commands that need a map do nothing without one.
#include <cstdint>

#include "data/EventCommand.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"

namespace veskan {

// The field's characters, or null when there is no field with a map (a battle test).
inline FieldCharacters* CharactersOf(const Interpreter& s) {
  FieldScene* field = s.Field();
  return field && field->World().Characters && field->World().Map ? field->World().Characters.get() : nullptr;
}

inline GameMap* FieldMap(const Interpreter& s) {
  FieldScene* field = s.Field();
  return field ? field->World().Map.get() : nullptr;
}

inline int32_t GetVariable(const Interpreter& s, int32_t id) {
  return s.Game().System ? s.Game().System->GetVariable(id) : 0;
}

// Callers refresh the event pages once all their variables are stored.
inline void StoreVariable(const Interpreter& s, int32_t id, int32_t value) {
  if (!s.Game().System) return;
  s.Game().System->SetVariable(id, value);
}

// Directions in command parameters: 1 up, 2 right, 3 down, 4 left; anything else keeps it.
inline bool CommandDirection(int32_t value, uint8_t& direction) {
  if (value < 1 || value > 4) return false;
  direction = static_cast<uint8_t>(value - 1);
  return true;
}

}  // namespace veskan
