/*
 * Gives a skill its default values and ties the numbered chunks of its data to its fields. Reset
 * fills the fields, and BindChunk answers for one chunk id at a time by handing d a name and the
 * field, plus a default for numbers and flags, so one table serves whether d is reading or not.
 * Those defaults repeat the values in Reset and in the header's initialisers, so the three have to
 * change together. An id without a case leaves d uncalled.
 */
#include "data/SkillRecord.h"

namespace veskan {

void SkillRecord::Reset() {
  Name.clear();
  Description.clear();
  Message1.clear();
  Message2.clear();
  FailureMessage = 0;
  Type = 0;
  SpPercentFlag = SpPercent = SpCost = 0;
  Scope = 0;
  SwitchId = 1;
  AnimationId = 1;
  ResetRecord(Sound);
  UsableOnMap = true;
  UsableInBattle = false;
  ConditionEffect = 0;
  PhysicalRating = 0;
  MagicalRating = 3;
  Variance = 4;
  BaseEffect = 0;
  SuccessRate = 100;
  Affects = {};
  Unused39 = false;
  Conditions.Clear();
  Attributes.Clear();
  ChangesAttributeDefence = false;
  Unused49 = -1;
  BattlerAnimations.ResetToCount(1);
}

void SkillRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  static const char* const kAffects[8] = {"affects_hp",      "affects_sp",     "affects_attack",
                                          "affects_defense", "affects_spirit", "affects_agility",
                                          "absorb",          "ignore_defense"};
  // Ids 31 to 38 are consecutive, so id - 31 indexes both the name table and Affects: id 36 gives
  // slot 5, "affects_agility". The range test keeps the index within 0..7, and returning here
  // means the switch needs no cases for these ids.
  if (id >= 31 && id <= 38) return d.Boolean(kAffects[id - 31], Affects[id - 31], false);
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("description", Description, true);
      break;
    case 3:
      d.String("message_1", Message1, true);
      break;
    case 4:
      d.String("message_2", Message2, true);
      break;
    case 7:
      d.Integer("failure_message", FailureMessage, 0);
      break;
    case 8:
      // Type and Scope are uint8_t and go through Block, which is given no default, unlike the
      // Integer fields.
      d.Block("type", Type);
      break;
    case 9:
      d.Integer("sp_percent_flag", SpPercentFlag, 0);
      break;
    case 10:
      d.Integer("sp_percent", SpPercent, 0);
      break;
    case 11:
      d.Integer("sp_cost", SpCost, 0);
      break;
    case 12:
      d.Block("scope", Scope);
      break;
    case 13:
      d.Integer("switch", SwitchId, 1);
      break;
    case 14:
      d.Integer("animation", AnimationId, 1);
      break;
    case 16:
      d.Record("sound", Sound);
      break;
    case 18:
      d.Boolean("usable_on_map", UsableOnMap, true);
      break;
    case 19:
      d.Boolean("usable_in_battle", UsableInBattle, false);
      break;
    case 20:
      d.Integer("condition_effect", ConditionEffect, 0);
      break;
    case 21:
      d.Integer("physical_rating", PhysicalRating, 0);
      break;
    case 22:
      d.Integer("magical_rating", MagicalRating, 3);
      break;
    case 23:
      d.Integer("variance", Variance, 4);
      break;
    case 24:
      d.Integer("base_effect", BaseEffect, 0);
      break;
    case 25:
      d.Integer("success_rate", SuccessRate, 100);
      break;
    case 39:
      d.Boolean("unused_39", Unused39, false);
      break;
    case 41:
      // The count and the data are separate chunks, as they are for Attributes in 43 and 44.
      // Nothing here compares the two, so they may disagree.
      d.Integer("condition_count", Conditions.Count, 0);
      break;
    case 42:
      d.Buffer("conditions", Conditions.Data);
      break;
    case 43:
      d.Integer("attribute_count", Attributes.Count, 0);
      break;
    case 44:
      d.Buffer("attributes", Attributes.Data);
      break;
    case 45:
      d.Boolean("changes_attribute_defense", ChangesAttributeDefence, false);
      break;
    case 49:
      d.Integer("unused_49", Unused49, -1);
      break;
    case 50:
      d.List("battler_animations", BattlerAnimations);
      break;
  }
}

}  // namespace veskan
