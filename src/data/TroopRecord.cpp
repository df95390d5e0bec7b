/*
 * Binds troops and the trigger conditions of their battle pages to numbered chunks, and decides
 * when a turn condition holds. Reset puts the same defaults in place that BindChunk hands over
 * with each value, so the two must agree. Chunk ids without a binding are passed over.
 */
#include "data/TroopRecord.h"

namespace veskan {

namespace {
// Defaults of trigger chunks 2..23.
const int32_t kTriggerDefaults[22] = {1, 1, 1, 0, 0, 0, 0, 100, 0, 0, 100, 1, 0, 100, 0, 0, 0, 1, 0, 0, 1, 1};
const char* const kTriggerNames[22] = {
    "switch_a",          "switch_b",       "variable",           "variable_min",
    "turn_interval",     "turn_base",      "exhaustion_min",     "exhaustion_max",
    "monster_slot",      "monster_hp_min", "monster_hp_max",     "hero",
    "hero_hp_min",       "hero_hp_max",    "monster_turn_slot",  "monster_turn_interval",
    "monster_turn_base", "hero_turn_hero", "hero_turn_interval", "hero_turn_base",
    "command_hero",      "command"};
}  // namespace

void BattlePageCondition::Reset() {
  Flags = 0;
  for (int i = 0; i < 22; ++i) Values[i] = kTriggerDefaults[i];
}

void BattlePageCondition::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  if (id == 1) d.Block("flags", Flags);
  // Names, values and defaults share one index, the chunk id less 2: chunk 10 is "monster_slot" in
  // Values[8], with default 0.
  if (id >= 2 && id <= 23) d.Integer(kTriggerNames[id - 2], Values[id - 2], kTriggerDefaults[id - 2]);
}

bool BattlePageCondition::TurnMatches(int64_t interval, int64_t base, int64_t count) {
  // An interval of zero means a single turn, and handling it here also keeps the modulo below from
  // dividing by zero.
  if (interval == 0) return count == base;
  if (interval < 0) return false;  // no count repeats backwards
  if (count < base) return false;
  // The remainder in C++ takes the sign of the dividend, so it is shifted to be non-negative.
  // Interval 3 and base -1 give 2, which matches counts 2, 5 and 8.
  auto mod = [](int64_t a, int64_t m) { return ((a % m) + m) % m; };
  return mod(count, interval) == mod(base, interval);
}

void TroopRecord::Reset() {
  Name.clear();
  Members.Clear();
  AutoPlacement = 0;
  Terrain.Clear();
  RandomAppearance = false;
  // A reset troop starts with one page, not with none.
  Pages.ResetToCount(1);
}

void TroopRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.List("members", Members);
      break;
    case 3:
      d.Integer("auto_placement", AutoPlacement, 0);
      break;
    case 4:
      d.Integer("terrain_count", Terrain.Count, 0);
      break;
    case 5:
      d.Buffer("terrain", Terrain.Data);
      break;
    case 6:
      d.Boolean("random_appearance", RandomAppearance, false);
      break;
    case 11:
      d.List("pages", Pages);
      break;
  }
}

}  // namespace veskan
