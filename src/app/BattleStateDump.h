#pragma once
// The battle's part of --dump-state.
namespace veskan {

struct GameContext;
class JsonWriter;

// Adds "battle" (null outside a battle; else the outcome so far, the turn and every battler's
// name, HP, SP and conditions) and "outcome" (of the last battle, null before any).
void DumpBattleState(const GameContext& context, JsonWriter& json);

}  // namespace veskan
