/*
 * Keeps the teleport targets and the one escape target in a single catalog. Teleport targets are
 * filed under their map id, so adding a map twice overwrites its entry, while id 0 is the escape
 * target. Reset and ReadFromStream both make sure that entry 0 exists, because EscapeTarget throws
 * without it.
 */
#include "map/LGD_Teleport.h"

#include "audio/LGD_System.h"
#include "data/LD_MapTree.h"
#include "map/LGD_Party.h"
#include "shell/Errors.h"

namespace veskan {
namespace {

[[noreturn]] void ThrowAssertion(int line) {
  throw EVeskanError("Assertion failure (LGD_Teleport, line " + std::to_string(line) + ")");
}

}  // namespace

void TLcfgTeleportItem::Reset() {
  MapId = X = Y = SwitchId = 0;
  SwitchFlag = false;
}

void TLcfgTeleportItem::BindChunk(uint32_t id, TCatalogVarData& d, bool /*reading*/) {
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

void TLcfgTeleport::Reset() {
  Clear();
  FindOrCreate(0);
}

// Entry 0 must not only exist but stand first in the catalog, since no search is made.
TLcfgTeleportItem& TLcfgTeleport::EscapeTarget() const {
  TLcfgTeleportItem* first = ItemAt(0);
  if (!first || first->Id != 0) ThrowAssertion(__LINE__);
  return *first;
}

void TLcfgTeleport::AddTarget(int32_t mapId, int32_t x, int32_t y, bool switchFlag, int32_t switchId) {
  TLcfgTeleportItem& item = FindOrCreate(mapId);
  item.MapId = mapId;
  item.X = x;
  item.Y = y;
  item.SwitchFlag = switchFlag;
  item.SwitchId = switchId;
}

void TLcfgTeleport::RemoveTarget(int32_t mapId) {
  // The escape target is not a teleport target: removing "map 0" must not take it away.
  if (mapId == 0) return;
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if ((*it)->Id == mapId) {
      // The erase invalidates the iterator, so the loop has to end here.
      items_.erase(it);
      return;
    }
  }
}

TLcfgTeleportItem& TLcfgTeleport::Target(int32_t id) const {
  TLcfgTeleportItem* item = FindById(id);
  if (!item) ThrowAssertion(__LINE__);
  return *item;
}

// The pointers lead into the catalog itself and must not be kept after a target is removed.
std::vector<const TLcfgTeleportItem*> TLcfgTeleport::Targets() const {
  std::vector<const TLcfgTeleportItem*> targets;
  for (const TLcfgTeleportItem& item : *this)
    if (item.Id != 0) targets.push_back(&item);
  return targets;
}

void TLcfgTeleport::ReadFromStream(TCatalogReader& in) {
  TCatalog::ReadFromStream(in);
  // A save that lists no entry 0 gets an empty one here.
  FindOrCreate(0);
}

void TeleportToTarget(const TLcfgTeleportItem& item, TFieldCharacters& field) {
  TLcfgParty& party = *field.Party;
  party.LeaveVehicle();
  const int32_t mapId = field.MapTree ? field.MapTree->TeleportMapId(item.MapId) : item.MapId;
  party.MoveTo(mapId, item.X, item.Y);
  party.Direction = TLcfgCharacter::kDown;
  party.Facing = TLcfgCharacter::kDown;
  // The switch is set before the pages are refreshed, so events whose conditions depend on it
  // choose their page by the new value.
  if (item.SwitchFlag && field.System) field.System->SetSwitch(item.SwitchId, true);
  field.RefreshPages();
}

}  // namespace veskan
