// Equipment of a hero: what fits where, the two-handed and cursed rules, and the conditions
// armour inflicts on its wearer.
#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "data/ConditionRecord.h"
#include "data/ItemRecord.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

namespace {
// Decides what a hero may wear and keeps slots, inventory and armour conditions in step. Equip is
// the full path: it checks the item with CanEquip, writes the slot, trades items with the party,
// swaps the conditions and then frees the other hand if a two-handed weapon needs it.
// SetEquipmentDirect writes the slot and applies only the two-handed rule. The remaining methods
// list what the party's items offer for a slot or for use in battle.
[[noreturn]] void SlotAssertion(int line) {
  throw GameError("Assertion failure (Hero, line " + std::to_string(line) + ")");
}

bool IsInflictingArmor(const ItemRecord& item) { return item.IsArmor() && item.InflictsOnWearer != 0; }
}  // namespace

// An id without a record counts as not persistent.
bool Hero::ConditionPersists(int32_t c) const {
  const ConditionRecord* s = FindConditionRecord(E(), c);
  return s && s->Persistence == 1;
}

bool Hero::ConditionHeldByEquipment(int32_t c) const {
  // Conditions that do not persist are held by armour only during battle. The scan below starts at
  // the shield slot, since a weapon never passes the armour test.
  if (!ConditionPersists(c) && !E().InBattle()) return false;
  for (int slot = slShield; slot < kEquipSlots; ++slot)
    if (const ItemRecord* item = ItemIn(slot); item && IsInflictingArmor(*item) && item->HasCondition(c))
      return true;
  return false;
}

void Hero::GiveArmorConditions(const ItemRecord& item) {
  if (!IsInflictingArmor(item)) return;
  // Bounded by both the item's condition flags and the hero's condition count, so neither is
  // indexed past its end.
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(item.Conditions.Usable(), ConditionCount()));
  for (int32_t c = 1; c <= n; ++c)
    if (item.HasCondition(c) && (ConditionPersists(c) || E().InBattle())) AddCondition(c);
}

// Unlike giving, this ignores persistence and battle. Equip calls it after overwriting the slot,
// so ConditionHeldByEquipment no longer sees the old item.
void Hero::TakeArmorConditions(const ItemRecord& item) {
  if (!IsInflictingArmor(item)) return;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(item.Conditions.Usable(), ConditionCount()));
  for (int32_t c = 1; c <= n; ++c)
    if (item.HasCondition(c)) RemoveCondition(c);
}

bool Hero::CanEquip(int slot, int32_t itemId) const {
  if (slot < 0 || slot >= kEquipSlots) SlotAssertion(__LINE__);
  if (itemId == 0) return true;
  const ItemRecord* item = FindItemRecord(E(), itemId);
  if (!item || !ItemUsable(*item)) return false;
  switch (slot) {
    case slWeapon:
      return item->ItemType == ItemRecord::Weapon;
    case slShield:
      // A hero with two weapons uses the shield slot for a second weapon and can no longer put a
      // shield there.
      return item->ItemType == (TwoWeapons ? ItemRecord::Weapon : ItemRecord::Shield);
    case slArmor:
      return item->ItemType == ItemRecord::Armor;
    case slHelmet:
      return item->ItemType == ItemRecord::Helmet;
    default:
      return item->ItemType == ItemRecord::Accessory;
  }
}

void Hero::EmptyOtherHandIfTwoHanded(int slot, bool throughInventory) {
  if (slot != slWeapon && slot != slShield) return;
  const ItemRecord* a = ItemIn(slWeapon);
  const ItemRecord* b = ItemIn(slShield);
  // This also ends the mutual recursion with Equip: once the other hand has been emptied, the
  // nested call returns here.
  if (EquipmentAt(slWeapon) == 0 || EquipmentAt(slShield) == 0) return;
  if (!(a && a->IsTwoHandedWeapon()) && !(b && b->IsTwoHandedWeapon())) return;
  // The hand just filled wins: a two-handed sword put in slot 0 clears a shield in slot 1, and a
  // shield put in slot 1 clears the sword.
  const int other = slot == slWeapon ? slShield : slWeapon;
  if (throughInventory)
    Equip(other, 0);
  else
    Equipment[static_cast<size_t>(other)] = 0;
}

void Hero::Equip(int slot, int32_t itemId) {
  // Items of types without a slot come here as slot -1 from the event command: ignored.
  if (slot < 0 || slot >= kEquipSlots || !CanEquip(slot, itemId)) return;
  const int32_t old = EquipmentAt(slot);
  if (old == itemId) return;
  // A cursed two-handed weapon holds both hands.
  if (slot == slWeapon || slot == slShield) {
    const ItemRecord* other = ItemIn(slot == slWeapon ? slShield : slWeapon);
    if (other && other->IsTwoHandedWeapon() && other->Cursed) return;
  }
  // Fetched before the slot is overwritten, because the old item's conditions are still needed
  // afterwards.
  const ItemRecord* oldItem = ItemIn(slot);
  Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
  if (Party* party = E().Party) {
    if (old != 0) party->GainItem(old, 1);
    if (itemId != 0) party->LoseItem(itemId, 1);
  }
  // Old conditions go before new ones come; in the other order, a condition both items inflict
  // would be removed again.
  if (oldItem) TakeArmorConditions(*oldItem);
  if (const ItemRecord* newItem = ItemIn(slot)) GiveArmorConditions(*newItem);
  EmptyOtherHandIfTwoHanded(slot, true);
}

void Hero::SetEquipmentDirect(int slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipSlots) SlotAssertion(__LINE__);
  // Clamped to the 16-bit field, so -1 becomes 0 and 70000 becomes 65535 instead of wrapping to
  // another id.
  Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(std::clamp(itemId, 0, 0xFFFF));
  EmptyOtherHandIfTwoHanded(slot, false);
}

int Hero::EquippableCount(int slot) const {
  int n = 1;  // the empty choice
  const Party* party = E().Party;
  if (!party) return n;
  for (int p = 0; p < party->ItemKinds(); ++p)
    if (const int32_t id = party->ItemIdAt(p); CanEquip(slot, id)) ++n;
  return n;
}

int32_t Hero::EquippableAt(int slot, int n) const {
  const Party* party = E().Party;
  if (!party || n < 0) return 0;
  for (int p = 0; p < party->ItemKinds(); ++p) {
    const int32_t id = party->ItemIdAt(p);
    // Only fitting items use up n. With three fitting items EquippableCount gives 4: n from 0 to 2
    // returns their ids, and n = 3 returns 0, the empty choice.
    if (CanEquip(slot, id) && n-- == 0) return id;
  }
  return 0;
}

std::vector<std::pair<int32_t, int32_t>> Hero::BattleItemList() const {
  std::vector<std::pair<int32_t, int32_t>> list;
  if (const Party* party = E().Party)
    for (int p = 0; p < party->ItemKinds(); ++p) list.emplace_back(party->ItemIdAt(p), party->ItemCountAt(p));
  std::vector<int32_t> counted;  // one of each, however many slots hold it
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    const ItemRecord* item = ItemIn(slot);
    const int32_t id = EquipmentAt(slot);
    if (!item || !item->InvokesSkill || std::find(counted.begin(), counted.end(), id) != counted.end())
      continue;
    counted.push_back(id);
    // The binary search relies on ascending ids, and inserting at the found place keeps that
    // order. An item in two slots with 3 in the bag is listed as 4, not 5.
    auto at =
        std::lower_bound(list.begin(), list.end(), id, [](const auto& e, int32_t v) { return e.first < v; });
    if (at != list.end() && at->first == id)
      ++at->second;
    else
      list.insert(at, {id, 1});
  }
  return list;
}

}  // namespace veskan
