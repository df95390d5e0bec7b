/*
 * Gives a class its default values and ties chunk ids to its fields. Reset fills the record, and
 * BindChunk describes one field per id through the CatalogVarData it is handed, leaving that
 * untouched for an id it does not list.
 */
#include "data/ClassRecord.h"

namespace veskan {

void ClassRecord::Reset() {
  Name.clear();
  Text2.clear();
  TwoWeapons = EquipLocked = AutoBattle = MightyGuard = false;
  // The curves, skills and rank arrays are members with their own reset calls, so a new member of
  // that kind needs one here too.
  Curves.FillDefaults();
  ExpBase = 300;
  ExpIncrease = 300;
  ExpCorrection = 0;
  BattlerAnimation = 1;
  Learning.Clear();
  ConditionRanks.Clear();
  AttributeRanks.Clear();
  // Six slots start at -1 and the seventh at 0.
  BattleCommands.Ids = {-1, -1, -1, -1, -1, -1, 0};
}

void ClassRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("text_2", Text2, true);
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
      // The 300 repeats Reset's value; change both together.
      d.Integer("exp_base", ExpBase, 300);
      break;
    case 42:
      d.Integer("exp_increase", ExpIncrease, 300);
      break;
    case 43:
      d.Integer("exp_correction", ExpCorrection, 0);
      break;
    case 62:
      d.Integer("battler_animation", BattlerAnimation, 1);
      break;
    case 63:
      d.List("skills", Learning);
      break;
    case 71:
      // Count and Data of one ByteArray travel as two separate chunks, here 71 and 72.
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
      d.Block("battle_commands", BattleCommands.Ids);
      break;
  }
}

}  // namespace veskan
