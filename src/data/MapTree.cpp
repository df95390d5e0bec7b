/*
 * Reads and writes the map tree file, and answers lookups that depend on how its entries are
 * linked. The BindChunk methods tie chunk numbers to fields, and ReadFile and WriteFile wrap the
 * catalog's own stream code with the header, tree order, active node, start positions and trailing
 * bytes, in that order. The queries then work on the loaded entries: settings are sought upwards
 * through ParentId, while encounters are gathered from a map and the areas directly under it.
 */
#include "data/MapTree.h"

#include <fstream>
#include <iterator>

#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "data/EventRecord.h"

namespace veskan {

void EncounterRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  if (id == 1) d.Integer("troop_id", TroopId, 0);
}

// An item without chunk 1 keeps the troop 1 set by Reset, which differs from the binding's default
// of 0. The second call has to come after the base read, when it is settled which chunks the item
// had.
void EncounterRecord::ReadFromStream(CatalogReader& in) {
  CatalogItem::ReadFromStream(in);
  KeepAbsentChunksAbsent(*this);
}

void MapInfo::Reset() {
  Name.clear();
  ParentId = Unused3 = Unused5 = Unused6 = 0;
  EntryKind = 0;
  Unused7 = false;
  MusicMode = BackgroundMode = 0;
  Music.Reset();
  Music.ClearTrace();
  BackgroundName.clear();
  TeleportPermission = EscapePermission = SavePermission = 0;
  Encounters.Clear();
  EncounterSteps = 25;
  AreaRect = {};
}

// The defaults given here equal the values Reset sets, so change both together. An id without a
// case binds nothing.
void MapInfo::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1: d.String("name", Name, true); break;
    case 2: d.Integer("parent_id", ParentId, 0); break;
    case 3: d.Integer("unused3", Unused3, 0); break;
    case 4: d.Block("entry_kind", EntryKind); break;
    case 5: d.Integer("unused5", Unused5, 0); break;
    case 6: d.Integer("unused6", Unused6, 0); break;
    case 7: d.Boolean("unused7", Unused7, false); break;
    case 11: d.Block("music_mode", MusicMode); break;
    case 12: d.Record("music", Music); break;
    case 21: d.Block("background_mode", BackgroundMode); break;
    case 22: d.String("background_name", BackgroundName, true); break;
    case 31: d.Block("teleport_permission", TeleportPermission); break;
    case 32: d.Block("escape_permission", EscapePermission); break;
    case 33: d.Block("save_permission", SavePermission); break;
    case 41: d.List("encounters", Encounters); break;
    case 44: d.Integer("encounter_steps", EncounterSteps, 25); break;
    case 51: d.Block("area_rect", AreaRect); break;
  }
}

void StartPosition::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  static constexpr const char* kNames[4][3] = {{"party_map_id", "party_x", "party_y"},
                                               {"vehicle1_map_id", "vehicle1_x", "vehicle1_y"},
                                               {"vehicle2_map_id", "vehicle2_x", "vehicle2_y"},
                                               {"vehicle3_map_id", "vehicle3_x", "vehicle3_y"}};
  // The tens digit picks the party or vehicle and the units digit the field: id 23 gives who 2 and
  // what 3, so vehicle2_y in Ys[2]. Ids such as 10, 14 or 41 fall outside the table and must
  // return before it is indexed.
  const uint32_t who = id / 10, what = id % 10;
  if (who > 3 || what < 1 || what > 3) return;
  std::array<int32_t, 4>& field = what == 1 ? MapIds : what == 2 ? Xs : Ys;
  d.Integer(kNames[who][what - 1], field[who], 0);
}

// ---- The file ------------------------------------------------------------------------------
void MapTree::ReadFile(std::string_view bytes, const std::string& fileName) {
  Clear();
  TreeOrder.clear();
  ActiveNode = 0;
  StartPosition.Reset();
  TrailingBytes.clear();
  CatalogReader in(bytes, fileName);
  if (in.ReadPackedString() != kMapFileHeader) throw ReadError(kBadHeader);
  ReadFromStream(in);
  try {
    // The tail has no chunk ids, so these reads must keep the same order as the writes in
    // WriteFile.
    uint32_t n = in.ReadPackedInt();
    in.CheckCount(n, 1, "tree order count");
    TreeOrder.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      int32_t id = static_cast<int32_t>(in.ReadPackedInt());
      // Called only for its error on an id that has no entry; this works because the entries were
      // read before the order.
      LookupById(id);
      TreeOrder.push_back(id);
    }
    ActiveNode = static_cast<int32_t>(in.ReadPackedInt());
    StartPosition.ReadFromStream(in);
    TrailingBytes.assign(in.ReadBytes(in.Remaining()));
  } catch (...) {
    // A failure in the tail also drops the entries already read, so the caller isn't left with a
    // tree that lacks its order.
    Clear();
    TreeOrder.clear();
    throw;
  }
}

void MapTree::LoadFromFile(const std::string& path) {
  ReadFile(ReadDataFile(path, kMapTreeFileLimit, "map tree"), path);
}

std::string MapTree::WriteFile() const {
  CatalogWriter out;
  out.WritePackedString(kMapFileHeader);
  WriteToStream(out);
  out.WritePackedInt(static_cast<uint32_t>(TreeOrder.size()));
  for (int32_t id : TreeOrder) out.WritePackedInt(static_cast<uint32_t>(id));
  out.WritePackedInt(static_cast<uint32_t>(ActiveNode));
  StartPosition.WriteToStream(out);
  out.WriteBytes(TrailingBytes);
  return std::move(out.Bytes());
}

// ---- Inheritance and encounters ------------------------------------------------------------
const MapInfo* MapTree::DecidingEntry(int32_t mapId, uint8_t MapInfo::*setting) const {
  // Parents from a file may form a cycle; no honest chain is longer than the list.
  size_t steps = Count();
  // With map 5 at 0 and its parent 2 at 1, the second step returns entry 2. A parent id of 0 or
  // below ends the walk, as does an id with no entry.
  for (int32_t id = mapId; id > 0 && steps > 0; --steps) {
    const MapInfo* entry = FindById(id);
    if (!entry) return nullptr;
    if (entry->*setting != 0) return entry;
    id = entry->ParentId;
  }
  return nullptr;
}

std::optional<std::string> MapTree::BattleBackground(int32_t mapId) const {
  const MapInfo* e = DecidingEntry(mapId, &MapInfo::BackgroundMode);
  if (!e) return std::nullopt;
  return e->BackgroundMode == MapInfo::kBackgroundOwn ? e->BackgroundName : std::string();
}

std::optional<bool> MapTree::Permission(int32_t mapId, uint8_t MapInfo::*permission) const {
  const MapInfo* e = DecidingEntry(mapId, permission);
  if (!e) return std::nullopt;
  return e->*permission == MapInfo::kAllowed;
}

std::vector<int32_t> MapTree::EncounterCandidates(int32_t mapId, int32_t x, int32_t y,
                                                          const std::function<bool(int32_t)>& allowed) const {
  std::vector<int32_t> out;
  // Troops are appended without removing repeats, so one listed twice is twice as likely in
  // ChooseEncounter.
  auto take = [&](const MapInfo& e) {
    for (const EncounterRecord& enc : e.Encounters)
      if (!allowed || allowed(enc.TroopId)) out.push_back(enc.TroopId);
  };
  if (const MapInfo* map = FindById(mapId)) take(*map);
  // Only direct children count, so an area whose parent is another area is not reached from the
  // map. The Id test keeps an area that names itself as parent from being taken twice.
  for (const MapInfo& e : *this)
    if (e.IsArea() && e.ParentId == mapId && e.Id != mapId && e.AreaContains(x, y)) take(e);
  return out;
}

int32_t MapTree::ChooseEncounter(const std::vector<int32_t>& candidates, Random& random) {
  // Returns before a random number is drawn. The index below relies on Next(n) giving 0 to n - 1.
  if (candidates.empty()) return 0;
  return candidates[static_cast<size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
}

// Goes up one level only; an id that is unknown or not an area comes back unchanged.
int32_t MapTree::TeleportMapId(int32_t mapId) const {
  const MapInfo* e = FindById(mapId);
  return e && e->IsArea() ? e->ParentId : mapId;
}

}  // namespace veskan
