/*
 * Gives a condition its defaults and ties chunk ids to its fields. Both methods look at Id,
 * because condition 1 has different defaults, so Id must be set before either is called. BindChunk
 * handles the runs of consecutive ids by array index first and leaves single ids to the switch; an
 * id in neither leaves the CatalogVarData untouched.
 */
#include "data/ConditionRecord.h"

namespace veskan {

void ConditionRecord::Reset() {
  // Only persistence, color, priority and restriction differ for condition 1; the rest is common
  // to all.
  const bool death = Id == 1;
  Name.clear();
  Persistence = death ? 1 : 0;
  Color = death ? 5 : 6;
  Priority = death ? 100 : 50;
  Restriction = death ? 1 : 0;
  Rates = {100, 80, 60, 30, 0};
  HoldTurns = RecoveryChance = DamageRecoveryChance = 0;
  ParameterEffect = 0;
  AffectsParameter = {};
  HitRate = 100;
  PhysicalMiss = ReflectSkills = EquipmentLocked = false;
  Pose = 6;
  LimitPhysical = LimitMagical = false;
  PhysicalLimit = MagicalLimit = 0;
  HpDirection = SpDirection = 0;
  for (auto& m : Messages) m.clear();
  Changes = {};
}

void ConditionRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  // Each name table runs parallel to its member array, so an entry's position must match in both.
  static const char* const kRates[5] = {"rate_a", "rate_b", "rate_c", "rate_d", "rate_e"};
  static const int32_t kRateDefaults[5] = {100, 80, 60, 30, 0};
  static const char* const kAffects[4] = {"affects_attack", "affects_defense", "affects_spirit",
                                          "affects_agility"};
  static const char* const kMessages[5] = {"message_ally", "message_enemy", "message_already",
                                           "message_still", "message_recovered"};
  static const char* const kChanges[8] = {"hp_turn_percent", "hp_turn_points", "hp_steps", "hp_step_points",
                                          "sp_turn_percent", "sp_turn_points", "sp_steps", "sp_step_points"};
  // The defaults given below repeat those in Reset, the death variants included; change both
  // together, or a freshly reset record no longer holds its declared defaults.
  const bool death = Id == 1;
  // The first id of a run is subtracted to get the index: 13 gives "rate_c", Rates[2] and default
  // 60. Returning here skips the switch.
  if (id >= 11 && id <= 15) return d.Integer(kRates[id - 11], Rates[id - 11], kRateDefaults[id - 11]);
  if (id >= 31 && id <= 34) return d.Boolean(kAffects[id - 31], AffectsParameter[id - 31], false);
  if (id >= 51 && id <= 55) return d.String(kMessages[id - 51], Messages[id - 51], true);
  // Indexes 0 to 3 are HP and 4 to 7 SP, so id 65 is "sp_turn_percent".
  if (id >= 61 && id <= 68) return d.Integer(kChanges[id - 61], Changes[id - 61], 0);
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      // Bound as a block with no default given here, unlike the integers around it; restriction is
      // handled the same way.
      d.Block("persistence", Persistence);
      break;
    case 3:
      d.Integer("color", Color, death ? 5 : 6);
      break;
    case 4:
      d.Integer("priority", Priority, death ? 100 : 50);
      break;
    case 5:
      d.Block("restriction", Restriction);
      break;
    case 21:
      d.Integer("hold_turns", HoldTurns, 0);
      break;
    case 22:
      d.Integer("recovery_chance", RecoveryChance, 0);
      break;
    case 23:
      d.Integer("damage_recovery_chance", DamageRecoveryChance, 0);
      break;
    case 30:
      d.Integer("parameter_effect", ParameterEffect, 0);
      break;
    case 35:
      d.Integer("hit_rate", HitRate, 100);
      break;
    case 36:
      d.Boolean("physical_miss", PhysicalMiss, false);
      break;
    case 37:
      d.Boolean("reflect_skills", ReflectSkills, false);
      break;
    case 38:
      d.Boolean("equipment_locked", EquipmentLocked, false);
      break;
    case 39:
      d.Integer("pose", Pose, 6);
      break;
    case 41:
      d.Boolean("limit_physical", LimitPhysical, false);
      break;
    case 42:
      d.Integer("physical_limit", PhysicalLimit, 0);
      break;
    case 43:
      d.Boolean("limit_magical", LimitMagical, false);
      break;
    case 44:
      d.Integer("magical_limit", MagicalLimit, 0);
      break;
    case 45:
      d.Integer("hp_direction", HpDirection, 0);
      break;
    case 46:
      d.Integer("sp_direction", SpDirection, 0);
      break;
  }
}

}  // namespace veskan
