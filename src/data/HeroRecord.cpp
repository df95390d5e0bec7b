/*
 * Gives a hero its default values and ties its chunk ids to its fields. Reset runs when the
 * catalog makes the hero; BindChunk is asked for one chunk id at a time and passes the matching
 * field, in many cases with a default, to CatalogVarData. These defaults stand in three places,
 * the initializers in the header, Reset and BindChunk, and must be changed together.
 */
#include "data/HeroRecord.h"

namespace veskan {

// Sets the fields again rather than relying on their initializers, so a hero that was already
// filled returns to the state of a new one.
void HeroRecord::Reset() {
  Name.clear();
  Title.clear();
  CharSet.clear();
  CharIndex = 0;
  CharTransparent = false;
  InitialLevel = 1;
  MaxLevel = 99;
  CanCritical = true;
  CriticalChance = 30;
  FaceSet.clear();
  FaceIndex = 0;
  TwoWeapons = EquipLocked = AutoBattle = MightyGuard = false;
  Curves.FillDefaults();
  ExpBase = 300;
  ExpIncrease = 300;
  ExpCorrection = 0;
  InitialEquipment = {};
  UnarmedAnimation = 1;
  ClassId = 0;
  Unused58 = 0;
  BattleX = 220;
  BattleY = 120;
  BattlerAnimation = 1;
  Learning.Clear();
  Unused64 = 0;
  Unused66 = false;
  Unused67.clear();
  // With no ranks stored, ConditionRank and AttributeRank give 2 for an id, their value beyond the
  // array.
  ConditionRanks.Clear();
  AttributeRanks.Clear();
  BattleCommands = {};
}

// The ids have gaps; one without a case, such as 6 or 61, leaves the hero as it is.
void HeroRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("title", Title, true);
      break;
    case 3:
      d.String("charset", CharSet, true);
      break;
    case 4:
      d.Integer("charset_index", CharIndex, 0);
      break;
    case 5:
      d.Boolean("charset_transparent", CharTransparent, false);
      break;
    case 7:
      d.Integer("initial_level", InitialLevel, 1);
      break;
    case 8:
      d.Integer("max_level", MaxLevel, 99);
      break;
    case 9:
      d.Boolean("can_critical", CanCritical, true);
      break;
    case 10:
      d.Integer("critical_chance", CriticalChance, 30);
      break;
    case 15:
      d.String("faceset", FaceSet, true);
      break;
    case 16:
      d.Integer("faceset_index", FaceIndex, 0);
      break;
    case 21:
      d.Boolean("two_weapons", TwoWeapons, false);
      break;
    case 22:
      d.Boolean("equipment_locked", EquipLocked, false);
      break;
    case 23:
      d.Boolean("auto_battle", AutoBattle, false);
      break;
    case 24:
      d.Boolean("mighty_guard", MightyGuard, false);
      break;
    case 31:
      d.Block("parameter_curves", Curves.Values);
      break;
    case 41:
      d.Integer("exp_base", ExpBase, 300);
      break;
    case 42:
      d.Integer("exp_increase", ExpIncrease, 300);
      break;
    case 43:
      d.Integer("exp_correction", ExpCorrection, 0);
      break;
    case 51:
      d.Block("initial_equipment", InitialEquipment);
      break;
    case 56:
      d.Integer("unarmed_animation", UnarmedAnimation, 1);
      break;
    case 57:
      d.Integer("class", ClassId, 0);
      break;
    case 58:
      d.Integer("unused_58", Unused58, 0);
      break;
    case 59:
      d.Integer("battle_x", BattleX, 220);
      break;
    case 60:
      d.Integer("battle_y", BattleY, 120);
      break;
    case 62:
      d.Integer("battler_animation", BattlerAnimation, 1);
      break;
    case 63:
      d.List("skills", Learning);
      break;
    case 64:
      d.Integer("unused_64", Unused64, 0);
      break;
    case 66:
      d.Boolean("unused_66", Unused66, false);
      break;
    case 67:
      d.String("unused_67", Unused67, true);
      break;
    case 71:
      // The count and the bytes of a rank array are separate chunks, 71 with 72 and 73 with 74,
      // bound to the two members of one ByteArray.
      d.Integer("condition_rank_count", ConditionRanks.Count, 0);
      break;
    case 72:
      d.Buffer("condition_ranks", ConditionRanks.Data);
      break;
    case 73:
      d.Integer("attribute_rank_count", AttributeRanks.Count, 0);
      break;
    case 74:
      d.Buffer("attribute_ranks", AttributeRanks.Data);
      break;
    case 80:
      // Binds the seven ids as one block, although BattleCommand gives -1 for index 6.
      d.Block("battle_commands", BattleCommands.Ids);
      break;
  }
}

}  // namespace veskan
