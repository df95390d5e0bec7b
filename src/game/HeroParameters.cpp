// A hero's parameters: the curves with bonuses and equipment, and every answer the battler
// base asks of the equipment (ranks, chances, weapon and armour flags).
#include <algorithm>

#include "base/Arith.h"
#include "data/ClassRecord.h"
#include "data/ItemRecord.h"
#include "data/SystemRecord.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

using namespace unitrules;

// ---- Parameters ----------------------------------------------------------------------------

int32_t Hero::TableValue(int parameter) const {
  // A class held at run time replaces the hero's own curve entirely. The callers here use
  // positions 0 maximum HP, 1 maximum SP, 2 attack, 3 defense, 4 spirit and 5 agility.
  if (const ClassRecord* job = RuntimeClass()) return job->Parameter(parameter, Level);
  return Record().Parameter(parameter, Level);
}

// The sum is made in 64 bits so that an extreme bonus cannot overflow before the clamp. Maximum HP
// stays at 1 or more, while maximum SP may be 0.
int32_t Hero::MaxHp() const { return ClampWide(int64_t{TableValue(0)} + Bonuses[bnMaxHp], 1, 9999); }
int32_t Hero::MaxSp() const { return ClampWide(int64_t{TableValue(1)} + Bonuses[bnMaxSp], 0, 999); }

// Callers must test the result: id 0 marks an empty slot, and the record search can come back with
// nullptr as well.
const ItemRecord* Hero::ItemIn(int slot) const {
  const int32_t id = EquipmentAt(slot);
  return id == 0 ? nullptr : FindItemRecord(E(), id);
}

// Adds up one value over all equipment slots, so weapons in both hands count. A parameter outside
// the four cases yields 0.
int32_t Hero::EquipmentSum(int parameter) const {
  int64_t sum = 0;
  for (int slot = 0; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot)) {
      switch (parameter) {
        case bnAttack:
          sum += item->Attack;
          break;
        case bnDefense:
          sum += item->Defense;
          break;
        case bnSpirit:
          sum += item->Spirit;
          break;
        case bnAgility:
          sum += item->Agility;
          break;
      }
    }
  return ClampToInt32(sum);
}

int32_t Hero::BaseAttack() const {
  return ClampWide(int64_t{TableValue(2)} + Bonuses[bnAttack] + EquipmentSum(bnAttack), 1, 999);
}
int32_t Hero::BaseDefense() const {
  return ClampWide(int64_t{TableValue(3)} + Bonuses[bnDefense] + EquipmentSum(bnDefense), 1, 999);
}
int32_t Hero::BaseSpirit() const {
  return ClampWide(int64_t{TableValue(4)} + Bonuses[bnSpirit] + EquipmentSum(bnSpirit), 1, 999);
}
int32_t Hero::BaseAgility() const {
  return ClampWide(int64_t{TableValue(5)} + Bonuses[bnAgility] + EquipmentSum(bnAgility), 1, 999);
}

// Hand 1 strikes with what lies in the shield slot, any other value with the weapon slot. A shield
// found there gives nullptr, and the callers then treat the strike as unarmed.
const ItemRecord* Hero::AttackingWeapon() const {
  const ItemRecord* item = ItemIn(AttackingHand == 1 ? slShield : slWeapon);
  return item && item->IsWeapon() ? item : nullptr;
}

// The value for one strike, without the weapon in the other hand. With a curve value of 50,
// weapons of 20 and 15 and no bonus or modifier, the first hand gets 70, where BaseAttack gives
// 85. The parameter indexes both the curve and Bonuses, so bnAttack and bnAgility must match the
// curve positions.
int32_t Hero::HandValue(int parameter, int32_t modifier) const {
  auto value = [parameter](const ItemRecord& item) -> int64_t {
    return parameter == bnAttack ? item.Attack : item.Agility;
  };
  int64_t sum = int64_t{TableValue(parameter)} + modifier + Bonuses[static_cast<size_t>(parameter)];
  for (int slot = slArmor; slot <= slAccessory; ++slot)
    if (const ItemRecord* item = ItemIn(slot)) sum += value(*item);
  // Of the two hand slots only shields count here; the striking weapon is added once, below.
  for (int slot = slWeapon; slot <= slShield; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && item->ItemType == ItemRecord::Shield)
      sum += value(*item);
  if (const ItemRecord* weapon = AttackingWeapon()) sum += value(*weapon);
  return ClampWide(sum, 1, 999);
}

int32_t Hero::HandAgility() const { return HandValue(bnAgility, Modifiers[3]); }

// The effect works on a value already clamped to 1..999, so its result needs a clamp of its own.
int32_t Hero::HandAttack() const {
  // The strike's attack gets the same condition effect as Attack().
  return Clamp(ApplyHalveDouble(HandValue(bnAttack, Modifiers[0]), 0), 1, kMaxParameter);
}

// The bonus itself is limited, and what goes past the limit is lost: 990 plus 20 is stored as 999,
// and taking 20 away again leaves 979. Unknown parameters are ignored.
void Hero::AddBonus(int parameter, int32_t n) {
  if (parameter < bnMaxHp || parameter > bnAgility) return;
  const int32_t limit = parameter == bnMaxHp ? 9999 : 999;
  int32_t& bonus = Bonuses[static_cast<size_t>(parameter)];
  bonus = ClampWide(int64_t{bonus} + n, -limit, limit);
  // Runs after the bonus is stored, because a negative one may just have lowered a maximum.
  ClampHpSp();
}

int32_t Hero::AttributeRank(int32_t a) const {
  int32_t rank = RuntimeClass() ? RuntimeClass()->AttributeRank(a) : Record().AttributeRank(a);
  // Armour raises the rank by one step at most, however many pieces carry the attribute. The
  // weapon test is needed because the shield slot can hold a second weapon.
  for (int slot = slShield; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && !item->IsWeapon() && item->HasAttribute(a)) {
      ++rank;
      break;
    }
  return Clamp(rank, 0, 4);
}

int32_t Hero::ConditionRank(int32_t c) const {
  return RuntimeClass() ? RuntimeClass()->ConditionRank(c) : Record().ConditionRank(c);
}

bool Hero::WeaponHasAttribute(int32_t a) const {
  for (int slot = slWeapon; slot <= slShield; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && item->IsWeapon() && item->HasAttribute(a)) return true;
  return false;
}

// The best weapon decides and chances are not added: 30 and 50 give 50.
int32_t Hero::WeaponConditionChance(int32_t c) const {
  int32_t best = 0;
  for (int slot = slWeapon; slot <= slShield; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && item->IsWeapon() && item->HasCondition(c))
      best = std::max(best, item->ConditionChance);
  return best;
}

// The best single piece decides here too. Armour with InflictsOnWearer set does not guard against
// the conditions it lists.
int32_t Hero::ConditionGuard(int32_t c) const {
  int32_t best = 0;
  for (int slot = slShield; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot);
        item && item->IsArmor() && item->HasCondition(c) && item->InflictsOnWearer == 0)
      best = std::max(best, item->ConditionChance);
  return best;
}

// The result is in percent: a chance of 1 in 25 gives 4.0. The weapon's bonus is added in the same
// unit, even for a hero who has no critical hits without it.
double Hero::CriticalChance() const {
  const HeroRecord& r = Record();
  // A chance of 1 in 0 (or less) means no critical hits from the hero itself.
  double chance = r.CanCritical && r.CriticalChance > 0 ? 100.0 / r.CriticalChance : 0.0;
  if (const ItemRecord* weapon = AttackingWeapon()) chance += weapon->CriticalBonus;
  return chance;
}

// A bare hand and a weapon whose rate is -1 both hit at 90.
int32_t Hero::HitRate() const {
  const ItemRecord* weapon = AttackingWeapon();
  return !weapon || weapon->HitRate == -1 ? 90 : weapon->HitRate;
}

bool Hero::AnyWeapon(size_t special) const {
  for (int slot = slWeapon; slot <= slShield; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && item->IsWeapon() && item->Specials[special])
      return true;
  return false;
}

bool Hero::AnyArmor(size_t special) const {
  for (int slot = slWeapon; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && item->IsArmor() && item->Specials[special])
      return true;
  return false;
}

bool Hero::Preemptive() const { return AnyWeapon(0); }
bool Hero::AttackAll() const { return AnyWeapon(2); }
// Depends on the striking hand alone, as do IgnoreEvasion and WeaponSpCost, while Preemptive and
// AttackAll accept a weapon in either hand.
bool Hero::DoubleAttack() const { return AttackingWeapon() && AttackingWeapon()->Specials[1]; }
bool Hero::IgnoreEvasion() const { return AttackingWeapon() && AttackingWeapon()->Specials[3]; }
int32_t Hero::WeaponSpCost() const { return AttackingWeapon() ? AttackingWeapon()->SpPerAttack : 0; }
bool Hero::PreventCritical() const { return AnyArmor(4); }
bool Hero::RaiseEvasion() const { return AnyArmor(5); }
bool Hero::HalfSpCost() const { return AnyArmor(6); }
bool Hero::NoTerrainDamage() const { return AnyArmor(7); }

bool Hero::ItemUsable(const ItemRecord& item) const {
  // EquipByClass switches the test from the hero's id to the class. The class index is one above
  // the class id, so id 0 asks for index 1.
  if (E().Database.System && SystemOf(E()).EquipByClass != 0)
    return item.UsableByClassIndex(int64_t{ClassId()} + 1);
  return item.UsableByHero(Id);
}

bool Hero::MayUseItem(int32_t itemId) const {
  if (itemId == 0) return false;
  const ItemRecord& item = LookupItemRecord(E(), itemId);
  // Medicine skips the hero's own permission; whether it can be used now is still left to the
  // party.
  if (item.ItemType != ItemRecord::Medicine && !ItemUsable(item)) return false;
  return E().Party && E().Party->CanUseItem(itemId);
}

}  // namespace veskan
