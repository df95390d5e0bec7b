#pragma once
// Items: equipment, medicine, materials, skill books and switch items.
#include <array>
#include <cstdint>
#include <string>

#include "data/BattlerLookRecord.h"
#include "data/ByteArray.h"
#include "data/Catalog.h"

namespace veskan {

// Made by its catalog (CreateWithId), which resets it.
class ItemRecord : public CatalogItem {
 public:
  enum Type : uint8_t {
    Common,
    Weapon,
    Shield,
    Armor,
    Helmet,
    Accessory,
    Medicine,
    SkillBook,
    Material,
    SkillItem,
    SwitchItem
  };

  std::string Name, Description;
  uint8_t ItemType = Common;
  int32_t Price = 0;
  int32_t Uses = 1;
  int32_t Attack = 0, Defense = 0, Spirit = 0, Agility = 0;
  uint8_t TwoHanded = 0;
  int32_t SpPerAttack = 0;
  int32_t HitRate = 90;
  int32_t CriticalBonus = 0;
  int32_t AnimationId = 1;
  // Preemptive, double attack, attack all, ignore evasion; prevent critical, raise evasion,
  // half SP cost, no terrain damage.
  std::array<bool, 8> Specials{};
  bool Cursed = false;
  uint8_t Scope = 0;
  int32_t HpPercent = 0, HpPoints = 0, SpPercent = 0, SpPoints = 0;
  bool MapOnly = false;
  bool DeadOnly = false;
  std::array<int32_t, 6> Raises{};  // max HP, max SP, attack, defence, spirit, agility
  uint8_t Unknown51 = 0;
  int32_t SkillId = 1;
  int32_t SwitchId = 1;
  bool SwitchOnMap = true, SwitchInBattle = false;
  ByteArray HeroUsable, Conditions, Attributes;
  int32_t ConditionChance = 0;
  int32_t InflictsOnWearer = 0;
  int32_t Unused69 = -1;
  BattlerLookCatalog BattlerAnimations;
  bool InvokesSkill = false;
  ByteArray ClassUsable;
  int32_t WeaponValue75 = 0, WeaponValue76 = 0;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // The equipment slot of the type: 0..4, or -1 for other types.
  int32_t EquipmentSlot() const { return ItemType >= Weapon && ItemType <= Accessory ? ItemType - 1 : -1; }
  bool IsWeapon() const { return ItemType == Weapon; }
  bool IsArmor() const { return ItemType >= Shield && ItemType <= Accessory; }
  bool IsTwoHandedWeapon() const { return IsWeapon() && TwoHanded == 1; }
  // Allowed beyond the arrays' ends.
  bool UsableByHero(int64_t heroId) const { return HeroUsable.At(heroId, 1) != 0; }
  // Indexed by class id + 1 (1: a hero without a class).
  bool UsableByClassIndex(int64_t index) const { return ClassUsable.At(index, 1) != 0; }
  bool HasCondition(int64_t id) const { return Conditions.At(id, 0) != 0; }
  bool HasAttribute(int64_t id) const { return Attributes.At(id, 0) != 0; }
};

class ItemCatalog : public Catalog<ItemRecord> {
 public:
  ItemCatalog() : Catalog(kMissingItem) {}
};

}  // namespace veskan
