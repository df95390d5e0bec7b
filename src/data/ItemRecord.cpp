/*
 * Gives an item its defaults and ties its chunk ids to its fields. BindChunk first handles two
 * runs of consecutive ids by index, then the remaining ids one by one in a switch. The fields of
 * the different item types lie side by side in one record and are bound whatever ItemType says, so
 * no chunk depends on the type having been read first. The defaults passed to CatalogVarData
 * repeat those of Reset and must change with them.
 */
#include "data/ItemRecord.h"

namespace veskan {

void ItemRecord::Reset() {
  Name.clear();
  Description.clear();
  // A reset item is a Common one, for which EquipmentSlot gives -1.
  ItemType = Common;
  Price = 0;
  Uses = 1;
  Attack = Defense = Spirit = Agility = 0;
  TwoHanded = 0;
  SpPerAttack = 0;
  HitRate = 90;
  CriticalBonus = 0;
  AnimationId = 1;
  Specials = {};
  Cursed = false;
  Scope = 0;
  HpPercent = HpPoints = SpPercent = SpPoints = 0;
  MapOnly = DeadOnly = false;
  Raises = {};
  Unknown51 = 0;
  SkillId = 1;
  SwitchId = 1;
  SwitchOnMap = true;
  SwitchInBattle = false;
  // Empty arrays do not all read alike: UsableByHero and UsableByClassIndex give true beyond the
  // end, HasCondition and HasAttribute give false. A new item can thus be used by a hero of any id
  // and has no conditions or attributes.
  HeroUsable.Clear();
  Conditions.Clear();
  Attributes.Clear();
  ConditionChance = 0;
  InflictsOnWearer = 0;
  // The one integer here whose default is negative; chunk 69 below passes the same -1.
  Unused69 = -1;
  // Unlike the arrays around it, this list restarts with a count of 1 instead of being emptied.
  BattlerAnimations.ResetToCount(1);
  InvokesSkill = false;
  ClassUsable.Clear();
  WeaponValue75 = WeaponValue76 = 0;
}

void ItemRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  // The order is that of chunk ids 21 to 28 and of Specials, so moving a name would label another
  // flag.
  static const char* const kSpecials[8] = {"preemptive",     "double_attack",    "attack_all",
                                           "ignore_evasion", "prevent_critical", "raise_evasion",
                                           "half_sp_cost",   "no_terrain_damage"};
  static const char* const kRaises[6] = {"raise_max_hp",  "raise_max_sp", "raise_attack",
                                         "raise_defense", "raise_spirit", "raise_agility"};
  // Id 24 gives index 3: "ignore_evasion" and Specials[3]. The range test keeps the index within
  // the eight entries.
  if (id >= 21 && id <= 28) return d.Boolean(kSpecials[id - 21], Specials[id - 21], false);
  // Id 43 gives index 2: "raise_attack" and Raises[2].
  if (id >= 41 && id <= 46) return d.Integer(kRaises[id - 41], Raises[id - 41], 0);
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("description", Description, true);
      break;
    case 3:
      d.Block("type", ItemType);
      break;
    case 5:
      d.Integer("price", Price, 0);
      break;
    case 6:
      d.Integer("uses", Uses, 1);
      break;
    case 11:
      d.Integer("attack", Attack, 0);
      break;
    case 12:
      d.Integer("defense", Defense, 0);
      break;
    case 13:
      d.Integer("spirit", Spirit, 0);
      break;
    case 14:
      d.Integer("agility", Agility, 0);
      break;
    case 15:
      d.Block("two_handed", TwoHanded);
      break;
    case 16:
      d.Integer("sp_per_attack", SpPerAttack, 0);
      break;
    case 17:
      d.Integer("hit_rate", HitRate, 90);
      break;
    case 18:
      d.Integer("critical_bonus", CriticalBonus, 0);
      break;
    case 20:
      d.Integer("animation", AnimationId, 1);
      break;
    case 29:
      d.Boolean("cursed", Cursed, false);
      break;
    case 31:
      d.Block("scope", Scope);
      break;
    case 32:
      d.Integer("hp_percent", HpPercent, 0);
      break;
    case 33:
      d.Integer("hp_points", HpPoints, 0);
      break;
    case 34:
      d.Integer("sp_percent", SpPercent, 0);
      break;
    case 35:
      d.Integer("sp_points", SpPoints, 0);
      break;
    case 37:
      d.Boolean("map_only", MapOnly, false);
      break;
    case 38:
      d.Boolean("dead_only", DeadOnly, false);
      break;
    case 51:
      d.Block("unknown_51", Unknown51);
      break;
    case 53:
      d.Integer("skill", SkillId, 1);
      break;
    case 55:
      d.Integer("switch", SwitchId, 1);
      break;
    case 57:
      d.Boolean("switch_on_map", SwitchOnMap, true);
      break;
    case 58:
      d.Boolean("switch_in_battle", SwitchInBattle, false);
      break;
    case 61:
      // Count and bytes of an array are separate chunks, here and for 63 with 64, 65 with 66 and
      // 72 with 73.
      d.Integer("hero_count", HeroUsable.Count, 0);
      break;
    case 62:
      d.Buffer("heroes", HeroUsable.Data);
      break;
    case 63:
      d.Integer("condition_count", Conditions.Count, 0);
      break;
    case 64:
      d.Buffer("conditions", Conditions.Data);
      break;
    case 65:
      d.Integer("attribute_count", Attributes.Count, 0);
      break;
    case 66:
      d.Buffer("attributes", Attributes.Data);
      break;
    case 67:
      d.Integer("condition_chance", ConditionChance, 0);
      break;
    case 68:
      d.Integer("inflicts_on_wearer", InflictsOnWearer, 0);
      break;
    case 69:
      d.Integer("unused_69", Unused69, -1);
      break;
    case 70:
      d.List("battler_animations", BattlerAnimations);
      break;
    case 71:
      d.Boolean("invokes_skill", InvokesSkill, false);
      break;
    case 72:
      d.Integer("class_count", ClassUsable.Count, 0);
      break;
    case 73:
      d.Buffer("classes", ClassUsable.Data);
      break;
    case 75:
      d.Integer("weapon_value_75", WeaponValue75, 0);
      break;
    case 76:
      d.Integer("weapon_value_76", WeaponValue76, 0);
      break;
  }
}

}  // namespace veskan
