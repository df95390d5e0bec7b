/*
 * Sets the default values of monsters and their actions and ties each field to its chunk number.
 * Reset gives a record its starting state, and BindChunk then names the field, its storage and its
 * default for one chunk at a time. A monster's action list is itself a chunk, whose items are
 * bound by MonsterActionRecord.
 */
#include "data/MonsterRecord.h"

namespace veskan {

// These values repeat the member initialisers and the defaults in BindChunk; a changed default has
// to be changed in all three places. Record and switch ids start at 1, amounts and kinds at 0.
void MonsterActionRecord::Reset() {
  Kind = BasicAction = 0;
  SkillId = TransformInto = 1;
  Condition = 0;
  ConditionA = ConditionB = 0;
  ConditionSwitch = 1;
  SwitchOn = SwitchOff = false;
  SwitchOnId = SwitchOffId = 1;
  Rating = 50;
}

void MonsterActionRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.Block("kind", Kind);
      break;
    case 2:
      d.Block("basic_action", BasicAction);
      break;
    case 3:
      d.Integer("skill", SkillId, 1);
      break;
    case 4:
      d.Integer("transform_into", TransformInto, 1);
      break;
    case 5:
      d.Block("condition", Condition);
      break;
    case 6:
      d.Integer("condition_a", ConditionA, 0);
      break;
    case 7:
      d.Integer("condition_b", ConditionB, 0);
      break;
    case 8:
      d.Integer("condition_switch", ConditionSwitch, 1);
      break;
    case 9:
      d.Boolean("switch_on", SwitchOn, false);
      break;
    case 10:
      d.Integer("switch_on_id", SwitchOnId, 1);
      break;
    case 11:
      d.Boolean("switch_off", SwitchOff, false);
      break;
    case 12:
      d.Integer("switch_off_id", SwitchOffId, 1);
      break;
    case 13:
      d.Integer("rating", Rating, 50);
      break;
  }
}

// Clears the lists as well as the plain fields, so a reused record keeps no ranks or actions of
// its former contents. With the rank arrays empty, ConditionRank answers 1 and AttributeRank
// answers 2 for any id.
void MonsterRecord::Reset() {
  Name.clear();
  Graphic.clear();
  Hue = 0;
  MaxHp = MaxSp = Attack = Defense = Spirit = Agility = 10;
  Transparent = false;
  Exp = Gold = DropItem = 0;
  DropChance = 100;
  CanCritical = false;
  CriticalChance = 30;
  MissesOften = Flying = false;
  ConditionRanks.Clear();
  AttributeRanks.Clear();
  Actions.Clear();
}

// The numbering has gaps, and an id without a case, such as 15 or 27, binds nothing.
void MonsterRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("graphic", Graphic, true);
      break;
    case 3:
      d.Integer("hue", Hue, 0);
      break;
    case 4:
      d.Integer("max_hp", MaxHp, 10);
      break;
    case 5:
      d.Integer("max_sp", MaxSp, 10);
      break;
    case 6:
      d.Integer("attack", Attack, 10);
      break;
    case 7:
      d.Integer("defense", Defense, 10);
      break;
    case 8:
      d.Integer("spirit", Spirit, 10);
      break;
    case 9:
      d.Integer("agility", Agility, 10);
      break;
    case 10:
      d.Boolean("transparent", Transparent, false);
      break;
    case 11:
      d.Integer("exp", Exp, 0);
      break;
    case 12:
      d.Integer("gold", Gold, 0);
      break;
    case 13:
      d.Integer("drop_item", DropItem, 0);
      break;
    case 14:
      d.Integer("drop_chance", DropChance, 100);
      break;
    case 21:
      d.Boolean("can_critical", CanCritical, false);
      break;
    case 22:
      d.Integer("critical_chance", CriticalChance, 30);
      break;
    case 26:
      d.Boolean("misses_often", MissesOften, false);
      break;
    case 28:
      d.Boolean("flying", Flying, false);
      break;
    // Each rank array takes two chunks, the count first and then the bytes, so both fields of the
    // ByteArray must stay in step when ranks are changed.
    case 31:
      d.Integer("condition_rank_count", ConditionRanks.Count, 0);
      break;
    case 32:
      d.Buffer("condition_ranks", ConditionRanks.Data);
      break;
    case 33:
      d.Integer("attribute_rank_count", AttributeRanks.Count, 0);
      break;
    case 34:
      d.Buffer("attribute_ranks", AttributeRanks.Data);
      break;
    case 42:
      d.List("actions", Actions);
      break;
  }
}

}  // namespace veskan
