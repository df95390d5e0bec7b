/*
 * Keeps the list of teleport destinations and carries the party to one of them. The item with id 0
 * is the escape target and shares the list with the others, whose id is their map id. Reset and
 * ReadFromStream both make sure that item exists, because EscapeTarget throws without it.
 */
#include "map/TeleportTargets.h"

#include "base/Errors.h"
#include "data/MapTree.h"
#include "game/SystemState.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

[[noreturn]] void ThrowAssertion(int line) {
  throw GameError("Assertion failure (TeleportTargets, line " + std::to_string(line) + ")");
}

}  // namespace

// Leaves Id alone; MapId 0 makes the escape target count as unset in EscapeUsable.
void TeleportTarget::Reset() {
  MapId = X = Y = SwitchId = 0;
  SwitchFlag = false;
}

void TeleportTarget::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  switch (id) {
    case 1:
      d.Integer("map_id", MapId);
      break;
    case 2:
      d.Integer("x", X);
      break;
    case 3:
      d.Integer("y", Y);
      break;
    case 4:
      d.Boolean("switch_flag", SwitchFlag);
      break;
    case 5:
      d.Integer("switch_id", SwitchId);
      break;
    default:
      break;
  }
}

void TeleportTargets::Reset() {
  Clear();
  FindOrCreate(0);
}

TeleportTarget& TeleportTargets::EscapeTarget() const {
  TeleportTarget* first = ItemAt(0);
  // Relies on the list being in ascending id order, which puts id 0 first.
  if (!first || first->Id != 0) ThrowAssertion(__LINE__);
  return *first;
}

void TeleportTargets::AddTarget(int32_t mapId, int32_t x, int32_t y, bool switchFlag, int32_t switchId) {
  TeleportTarget& item = FindOrCreate(mapId);
  item.MapId = mapId;
  item.X = x;
  item.Y = y;
  item.SwitchFlag = switchFlag;
  item.SwitchId = switchId;
}

void TeleportTargets::RemoveTarget(int32_t mapId) {
  // The escape target is not a teleport target: removing "map 0" must not take it away.
  if (mapId == 0) return;
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if ((*it)->Id == mapId) {
      // Erasing invalidates the iterator, so the loop must end here.
      items_.erase(it);
      return;
    }
  }
}

// Id 0 is accepted too and gives the escape target.
TeleportTarget& TeleportTargets::Target(int32_t id) const {
  TeleportTarget* item = FindById(id);
  if (!item) ThrowAssertion(__LINE__);
  return *item;
}

// The pointers refer to the list's own items, so they must not be kept past a removal or a reset.
std::vector<const TeleportTarget*> TeleportTargets::Targets() const {
  std::vector<const TeleportTarget*> targets;
  for (const TeleportTarget& item : *this)
    if (item.Id != 0) targets.push_back(&item);
  return targets;
}

void TeleportTargets::ReadFromStream(CatalogReader& in) {
  Catalog::ReadFromStream(in);
  // Stored data may lack the escape target; an existing one is kept as read.
  FindOrCreate(0);
}

void TeleportToTarget(const TeleportTarget& item, FieldCharacters& field) {
  PartyCharacter& party = *field.Party;
  party.LeaveVehicle();
  const int32_t mapId = field.MapTree ? field.MapTree->TeleportMapId(item.MapId) : item.MapId;
  party.MoveTo(mapId, item.X, item.Y);
  party.Direction = Character::kDown;
  party.Facing = Character::kDown;
  // Set before the pages are refreshed, so that events choosing by this switch already see it on.
  if (item.SwitchFlag && field.System) field.System->SetSwitch(item.SwitchId, true);
  field.RefreshPages();
}

}  // namespace veskan
