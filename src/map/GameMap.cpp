/*
 * Keeps the running state of the current map: the view, the settings that override the map file,
 * tile lookup, passage tests and the events. LoadCurrentMap reads the party's map into the unit,
 * and EnterLoadedMap then sets up the layers and tileset, an optional generated layout, the view
 * around the party, the panorama and lastly the events. Attach has to come before loading, because
 * the map id is taken from the characters. An override of -1 for encounter steps, 0 for the
 * tileset or an empty panorama name leaves the choice to the map's own data.
 */
#include "map/GameMap.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <numeric>

#include "base/Errors.h"
#include "base/FileNamedRead.h"
#include "base/Log.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "graphics/Panorama.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"
#include "map/MapEvents.h"
#include "map/PartyCharacter.h"

namespace veskan {

bool IsWallEdgeShape(int32_t shape) {
  static constexpr int32_t kShapes[] = {20, 21, 22, 23, 33, 34, 35, 36, 37, 42, 43, 45, 46};
  return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

GameMap::GameMap(MapRecord& unit, veskan::ChipSetGraphic& chipSet, veskan::Panorama& panorama)
    : EventCatalog(std::make_unique<MapEvents>(*this)), unit_(unit), chipSet_(chipSet), panorama_(panorama) {
  Reset();
}

GameMap::~GameMap() = default;

void GameMap::Attach(const Database* database, const MapTree* mapTree, FieldCharacters* characters,
                      std::string gameFolder, const ResourceLocator* locator) {
  database_ = database;
  mapTree_ = mapTree;
  characters_ = characters;
  EventCatalog->SetHost(characters);
  gameFolder_ = std::move(gameFolder);
  locator_ = locator;
}

// An empty string means the file was not found. With a locator its answer is final, and the game
// folder is not tried as well.
std::string GameMap::MapFilePath(int32_t mapId) const {
  const std::string name = MapFileName(mapId);
  if (locator_) return locator_->FindGameFile(name).value_or(std::string());
  const std::string path = gameFolder_ + name;
  return std::filesystem::exists(path) ? path : std::string();
}

void GameMap::Reset() {
  ViewX = ViewY = 0;
  EncounterStepsOverride = -1;
  TilesetOverride = 0;
  // Each entry starts as its own index, so tiles read as they are stored until ReplaceTile changes
  // an entry.
  std::iota(LowerSubstitution.begin(), LowerSubstitution.end(), uint8_t{0});
  std::iota(UpperSubstitution.begin(), UpperSubstitution.end(), uint8_t{0});
  PanoramaName.clear();
  PanoramaHScroll = PanoramaVScroll = PanoramaHAuto = PanoramaVAuto = false;
  PanoramaHSpeed = PanoramaVSpeed = 0;
}

void GameMap::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.Integer("view_x", ViewX);
      break;
    case 2:
      d.Integer("view_y", ViewY);
      break;
    case 3:
      // The marker for no override is -1 here and not 0, because EncounterSteps returns an
      // override of 0 as a real value.
      d.Integer("encounter_steps", EncounterStepsOverride, -1);
      break;
    case 5:
      d.Integer("tileset", TilesetOverride);
      break;
    case 11:
      d.List("events", *EventCatalog);
      break;
    case 21:
      d.Block("lower_substitution", LowerSubstitution);
      break;
    case 22:
      d.Block("upper_substitution", UpperSubstitution);
      break;
    case 32:
      d.String("panorama", PanoramaName, true);
      break;
    case 33:
      d.Boolean("panorama_h_scroll", PanoramaHScroll);
      break;
    case 34:
      d.Boolean("panorama_v_scroll", PanoramaVScroll);
      break;
    case 35:
      d.Boolean("panorama_h_auto", PanoramaHAuto);
      break;
    case 36:
      d.Integer("panorama_h_speed", PanoramaHSpeed);
      break;
    case 37:
      d.Boolean("panorama_v_auto", PanoramaVAuto);
      break;
    case 38:
      d.Integer("panorama_v_speed", PanoramaVSpeed);
      break;
  }
}

int32_t GameMap::Width() const { return unit_.Width; }
int32_t GameMap::Height() const { return unit_.Height; }
bool GameMap::LoopsHorizontally() const { return unit_.LoopsHorizontally(); }
bool GameMap::LoopsVertically() const { return unit_.LoopsVertically(); }

// --- The view

void GameMap::SetViewX(int32_t x) {
  // The product is made in 64 bits so that a wide map cannot overflow it. On a looping map an x of
  // -1 becomes w - 1, the last unit of the map.
  const int64_t w = int64_t{Width()} * kUnitsPerTile;
  if (LoopsHorizontally()) {
    // A floor remainder, so that a view far left of the map still lands inside it.
    ViewX = w > 0 ? static_cast<int32_t>(FloorMod(x, w)) : 0;
    return;
  }
  // Either raised or lowered, never both: a map narrower than the screen keeps a negative x at 0.
  if (x < 0)
    ViewX = 0;
  else
    ViewX = static_cast<int32_t>(std::min<int64_t>(x, w - kScreenWidthUnits));
}

void GameMap::SetViewY(int32_t y) {
  const int64_t h = int64_t{Height()} * kUnitsPerTile;
  if (LoopsVertically()) {
    ViewY = h > 0 ? static_cast<int32_t>(FloorMod(y, h)) : 0;
    return;
  }
  // On a map shorter than the screen the limit h - kScreenHeightUnits is below zero, so a y of 0
  // or more gives that negative view.
  if (y < 0)
    ViewY = 0;
  else
    ViewY = static_cast<int32_t>(std::min<int64_t>(y, h - kScreenHeightUnits));
}

bool GameMap::ScrollRight(int32_t n) {
  const int32_t before = ViewX;
  // The sum is made in 64 bits and clamped, so a large n cannot wrap around to the other sign
  // before SetViewX limits it.
  SetViewX(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ViewX} + n, INT32_MIN, INT32_MAX)));
  // The view stays the same at the map's edge, and also when n is 0 or a full turn of a looping
  // map. The panorama and the follower then hear nothing.
  if (ViewX == before) return false;
  panorama_.SetView(ViewX, ViewY);
  panorama_.ViewMovedRight(n);
  if (ViewFollower) ViewFollower->ViewMoved(n, 0);
  return true;
}

bool GameMap::ScrollLeft(int32_t n) {
  const int32_t before = ViewX;
  SetViewX(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ViewX} - n, INT32_MIN, INT32_MAX)));
  if (ViewX == before) return false;
  panorama_.SetView(ViewX, ViewY);
  panorama_.ViewMovedLeft(n);
  // The panorama has a call for each direction and takes n as it is; the follower has one call for
  // both axes, so the sign carries the direction.
  if (ViewFollower) ViewFollower->ViewMoved(-n, 0);
  return true;
}

bool GameMap::ScrollDown(int32_t n) {
  const int32_t before = ViewY;
  SetViewY(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ViewY} + n, INT32_MIN, INT32_MAX)));
  if (ViewY == before) return false;
  panorama_.SetView(ViewX, ViewY);
  panorama_.ViewMovedDown(n);
  if (ViewFollower) ViewFollower->ViewMoved(0, n);
  return true;
}

bool GameMap::ScrollUp(int32_t n) {
  const int32_t before = ViewY;
  SetViewY(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ViewY} - n, INT32_MIN, INT32_MAX)));
  if (ViewY == before) return false;
  panorama_.SetView(ViewX, ViewY);
  panorama_.ViewMovedUp(n);
  if (ViewFollower) ViewFollower->ViewMoved(0, -n);
  return true;
}

// --- Settings

int32_t GameMap::EncounterSteps() const {
  // Without an override the steps come from the map tree entry of the party's map, or are 0 when
  // the tree, the characters or the entry is missing.
  if (EncounterStepsOverride != -1) return EncounterStepsOverride;
  if (!mapTree_ || !characters_) return 0;
  const MapInfo* entry = mapTree_->FindById(characters_->Party->MapId);
  return entry ? entry->EncounterSteps : 0;
}

std::string GameMap::EffectivePanoramaName() const {
  // The name switches the whole group of panorama settings. Once it is set, the scroll, auto and
  // speed values also come from the override, even where they are false or 0; none of them is
  // mixed with the unit's.
  return PanoramaName.empty() ? unit_.PanoramaName : PanoramaName;
}
bool GameMap::EffectivePanoramaUsed() const { return !PanoramaName.empty() || unit_.PanoramaEnabled; }
bool GameMap::EffectivePanoramaHScroll() const {
  return PanoramaName.empty() ? unit_.PanoramaScrollH : PanoramaHScroll;
}
bool GameMap::EffectivePanoramaVScroll() const {
  return PanoramaName.empty() ? unit_.PanoramaScrollV : PanoramaVScroll;
}
bool GameMap::EffectivePanoramaHAuto() const {
  return PanoramaName.empty() ? unit_.PanoramaAutoH : PanoramaHAuto;
}
bool GameMap::EffectivePanoramaVAuto() const {
  return PanoramaName.empty() ? unit_.PanoramaAutoV : PanoramaVAuto;
}
int32_t GameMap::EffectivePanoramaHSpeed() const {
  return PanoramaName.empty() ? unit_.PanoramaSpeedH : PanoramaHSpeed;
}
int32_t GameMap::EffectivePanoramaVSpeed() const {
  return PanoramaName.empty() ? unit_.PanoramaSpeedV : PanoramaVSpeed;
}

void GameMap::ConfigurePanorama() {
  // Height goes before width, and each vertical value before its horizontal one. Swapped
  // neighbours have the same type and would still compile.
  panorama_.Configure(EffectivePanoramaName(), EffectivePanoramaUsed(), Height(), Width(),
                      EffectivePanoramaVSpeed(), EffectivePanoramaHSpeed(), true, false, LoopsVertically(),
                      LoopsHorizontally(), EffectivePanoramaVAuto(), EffectivePanoramaHAuto(),
                      EffectivePanoramaVScroll(), EffectivePanoramaHScroll());
}

void GameMap::ChangePanorama(const std::string& name, bool hScroll, bool vScroll, bool hAuto, int32_t hSpeed,
                              bool vAuto, int32_t vSpeed) {
  PanoramaHScroll = hScroll;
  PanoramaVScroll = vScroll;
  PanoramaHAuto = hAuto;
  PanoramaHSpeed = hSpeed;
  PanoramaVAuto = vAuto;
  PanoramaVSpeed = vSpeed;
  // ConfigurePanorama reads the fields, so all of them have to be set before it runs, and the old
  // name is kept for the comparison after it. With an unchanged name only the settings are passed
  // on and LoadImage is not called here. An empty name gives the choice back to the unit.
  const std::string previous = PanoramaName;
  PanoramaName = name;
  ConfigurePanorama();
  if (name != previous) {
    panorama_.SetView(ViewX, ViewY);
    panorama_.LoadImage();
  }
}

int32_t GameMap::EffectiveTilesetId() const {
  return TilesetOverride != 0 ? TilesetOverride : unit_.ChipSetId;
}

// Null is returned only without a database. The passage lookups then give 0, and IsPassable
// answers false for any tile.
const ChipSetRecord* GameMap::ResolveTileset() const {
  if (!database_) return nullptr;
  const ChipSetCatalog& sets = database_->Tilesets;
  // A map naming a tileset that is gone is drawn with tileset 1; a command's choice is not.
  if (TilesetOverride == 0 && !sets.FindById(unit_.ChipSetId)) return &sets.LookupById(1);
  return &sets.LookupById(EffectiveTilesetId());
}

void GameMap::ChangeTileset(int32_t id) {
  // An id of 0 removes the override and brings back the unit's tileset. The override has to be
  // stored before ResolveTileset reads it.
  TilesetOverride = id;
  Tileset = ResolveTileset();
  chipSet_.SetChipSet(Tileset);
}

// --- Tiles and passage

int32_t GameMap::LowerTileAt(int64_t x, int64_t y) const {
  int32_t v = lower_.TileAt(x, y);
  // Only the ordinary tiles have a substitution entry.
  if (v >= 5000 && v <= 5143) return 5000 + LowerSubstitution[static_cast<size_t>(v - 5000)];
  return v;
}

int32_t GameMap::UpperTileAt(int64_t x, int64_t y) const {
  int32_t v = upper_.TileAt(x, y);
  // With entry 3 set to 7, tile 10003 is read as 10007. IsPassable reads through these lookups
  // too, so a replaced tile also takes on the passage of its replacement.
  if (v >= 10000 && v <= 10143) return 10000 + UpperSubstitution[static_cast<size_t>(v - 10000)];
  return v;
}

int32_t GameMap::LowerPassage(int32_t tileId) const {
  int32_t i = LowerTileIndex(tileId);
  return Tileset && i >= 0 ? Tileset->LowerFlags[static_cast<size_t>(i)] : 0;
}

int32_t GameMap::UpperPassage(int32_t tileId) const {
  int32_t i = UpperTileIndex(tileId);
  return Tileset && i >= 0 ? Tileset->UpperFlags[static_cast<size_t>(i)] : 0;
}

bool GameMap::IsOnMap(int64_t x, int64_t y) const {
  // The axes are judged separately: on a map that loops only horizontally any x is on the map, but
  // y still has to lie within the height.
  return (LoopsHorizontally() || (x >= 0 && x < Width())) && (LoopsVertically() || (y >= 0 && y < Height()));
}

int64_t GameMap::WrapX(int64_t x) const {
  // On a looping map 20 tiles wide, -1 becomes 19 and 20 becomes 0. Without looping x comes back
  // unchanged, even when it lies off the map.
  return LoopsHorizontally() && Width() > 0 ? FloorMod(x, Width()) : x;
}

int64_t GameMap::WrapY(int64_t y) const {
  return LoopsVertically() && Height() > 0 ? FloorMod(y, Height()) : y;
}

int32_t GameMap::EventIdAt(int32_t x, int32_t y) const {
  // The search runs backwards, so of several events on one tile the last in the list is found. 0
  // means there is none.
  for (auto it = Events.rbegin(); it != Events.rend(); ++it)
    if ((*it)->MapX() == x && (*it)->MapY() == y) return (*it)->EventId();
  return 0;
}

// Finds the last event here that can stand in for the upper tile: on the layer below, not passed
// through, and with a tile sprite of 0 or more. The result is an upper tile id, so sprite 5 gives
// 10005, and 0 is free to mean none.
int32_t GameMap::TileEventAt(int32_t x, int32_t y, int32_t excludedId) const {
  for (auto it = Events.rbegin(); it != Events.rend(); ++it) {
    const MapCharacter& e = **it;
    if (e.MapX() != x || e.MapY() != y || e.IsThrough() || e.Layer() != MapCharacter::kLayerBelow) continue;
    if (e.TileSprite() < 0 || e.EventId() == excludedId) continue;
    return 10000 + e.TileSprite();
  }
  return 0;
}

bool GameMap::IsPassable(int32_t x, int32_t y, int32_t excludedId, int bit) const {
  if (bit < 0 || bit > 7) return false;
  const int32_t l = LowerTileAt(x, y);
  int32_t u = UpperTileAt(x, y);
  const int32_t t = TileEventAt(x, y, excludedId);
  // A tile event replaces the map's upper tile unless its flags contain 0x10; with that flag the
  // upper tile still counts.
  if (t > 0 && !(UpperPassage(t) & 0x10)) u = t;
  const int32_t g = LowerPassage(l), h = UpperPassage(u);
  // The shape is the remainder by 50, so lower tile 4020 has shape 20, which is in the list. Such
  // a tile lets the lower layer pass without the wanted bit, provided its flags contain 0x20.
  const bool wallEdge = (g & 0x20) && l >= 0 && IsWallEdgeShape(l % 50);
  // Bit 4 is a question of its own, because 0x10 in the flags marks an upper tile that needs the
  // lower one's consent. Here any of the low four bits is enough.
  if (bit == 4) {
    if (!(h & 0x0F)) return false;
    if (!(h & 0x10)) return true;
    return (g & 0x0F) || wallEdge;
  }
  // The upper tile must have the bit in any case. With h = 0x1F and g = 0x02, bit 1 passes; bit 0
  // passes the upper tile but fails on the lower one, unless that is a wall edge.
  if (!(h & (1 << bit))) return false;
  if (!(h & 0x10)) return true;
  return (g & (1 << bit)) || wallEdge;
}

// --- Characters

int32_t GameMap::CharacterCount() const {
  return characters_ ? characters_->CharacterCount() : static_cast<int32_t>(Events.size());
}

MapCharacter* GameMap::CharacterAt(int32_t i) const {
  if (i < 0) return nullptr;
  // The events as they are (not every map character is a walking one); then the party and the
  // vehicles on its map.
  if (static_cast<size_t>(i) < Events.size()) return Events[static_cast<size_t>(i)].get();
  // The index is handed on as it is, without taking off the number of events.
  return characters_ ? characters_->CharacterAt(i) : nullptr;
}

void GameMap::ReplaceTile(int layer, int32_t oldIndex, int32_t newIndex) {
  // An index above 143 would take the result of LowerTileAt or UpperTileAt out of the range of
  // ordinary tiles, so the call is ignored.
  if (newIndex < 0 || newIndex > 143) return;
  auto& table = layer == 0 ? LowerSubstitution : UpperSubstitution;
  // Entries are compared by their present value and not by their position. After 3 becomes 7,
  // replacing 7 with 9 changes entries 3 and 7 both, and a later replacement of 3 finds nothing.
  for (uint8_t& entry : table)
    if (entry == oldIndex) entry = static_cast<uint8_t>(newIndex);
}

// --- Loading

void GameMap::PrepareUnit() {
  if (unit_.Width <= 0 || unit_.Height <= 0)
    throw ReadError(MapFileName(unit_.Id) + ": the map has no cells (" + std::to_string(unit_.Width) +
                     " x " + std::to_string(unit_.Height) + ")");
  lower_.Assign(unit_.Width, unit_.Height, unit_.LowerLayer);
  upper_.Assign(unit_.Width, unit_.Height, unit_.UpperLayer);
  // The layers wrap exactly where the map loops, so tile lookups can be given coordinates beyond
  // the edge of a looping map.
  lower_.WrapX = upper_.WrapX = unit_.LoopsHorizontally();
  lower_.WrapY = upper_.WrapY = unit_.LoopsVertically();
  Tileset = ResolveTileset();
  chipSet_.SetChipSet(Tileset);
  chipSet_.SetTransparent(true);
}

void GameMap::EnterLoadedMap() {
  PrepareUnit();
  // Generation writes into the layers PrepareUnit has just filled, so running it earlier would
  // lose its result.
  if (unit_.GeneratorEnabled && characters_) GenerateLayers(characters_->Random());
  if (characters_) {
    PartyCharacter& party = *characters_->Party;
    // The pan goes back to its standard value first, as the view is worked out from the same
    // numbers: party position minus pan, then wrapped or limited by SetViewX and SetViewY.
    party.SetPanX(kPartyPanX);
    party.SetPanY(kPartyPanY);
    SetViewX(static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{party.X} * kUnitsPerTile - kPartyPanX, INT32_MIN, INT32_MAX)));
    SetViewY(static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{party.Y} * kUnitsPerTile - kPartyPanY, INT32_MIN, INT32_MAX)));
  }
  ConfigurePanorama();
  // The panorama gets the view only after the party's position has settled it.
  panorama_.SetView(ViewX, ViewY);
  panorama_.LoadImage();
  CreateEvents();
}

MapGeneratorSettings GameMap::GeneratorSettings() const {
  MapGeneratorSettings s;
  s.Mode = unit_.GeneratorMode;
  s.PassageWidth = unit_.GeneratorSettings43[5];
  s.RoomWidth = unit_.GeneratorSetting49;
  s.RoomHeight = unit_.GeneratorSetting50;
  s.WallBorder = unit_.GeneratorFlags[0];
  s.TallWalls = unit_.GeneratorFlags[1];
  s.UseFloorB = unit_.GeneratorFlags[2];
  s.UseFloorC = unit_.GeneratorFlags[3];
  s.UseObjectB = unit_.GeneratorFlags[4];
  s.UseObjectC = unit_.GeneratorFlags[5];
  return s;
}

void GameMap::GenerateLayers(Random& random) {
  const MapGeneratorSettings settings = GeneratorSettings();
  const GeneratorTiles& all = unit_.GeneratorTilesFrom0;
  std::vector<GridPoint> events;
  events.reserve(unit_.Events.Count());
  for (const EventRecord& e : unit_.Events) events.push_back({e.X, e.Y});
  std::vector<GridPoint> vehicles;
  if (mapTree_)
    for (int j = 1; j <= 3; ++j)
      if (mapTree_->StartPosition.MapId(j) == unit_.Id)
        vehicles.push_back({mapTree_->StartPosition.X(j), mapTree_->StartPosition.Y(j)});
  // Stays at -1, -1 when the party is on another map.
  GridPoint party{-1, -1};
  if (characters_ && characters_->Party->MapId == unit_.Id) party = {characters_->Party->X, characters_->Party->Y};
  // The upper layer takes the background, the upper wall face and the objects; the lower layer
  // the background, the walls and the floors.
  GeneratorTiles upper{}, lower{};
  // Slots that are not copied stay zero: 1, 3, 4 and 5 for the upper layer, and those from 6 on
  // for the lower one.
  upper[0] = all[0];
  upper[2] = all[2];
  for (size_t i = 6; i < 18; ++i) upper[i] = all[i];
  for (size_t i = 0; i < 6; ++i) lower[i] = all[i];
  // Only the lower layer is given the vehicles and the party. Both calls share one random
  // generator, so swapping them can change the layout.
  GenerateLayer(upper_, &chipSet_, true, settings, upper, events, {}, {-1, -1}, random);
  GenerateLayer(lower_, &chipSet_, false, settings, lower, events, vehicles, party, random);
}

void GameMap::CreateEvents() {
  // The old events go even when there are no characters to build new ones with. Pointers obtained
  // earlier from CharacterAt for an event are invalid after this.
  Events.clear();
  if (!characters_) return;
  Events.reserve(unit_.Events.Count());
  for (const EventRecord& e : unit_.Events)
    Events.push_back(std::make_unique<MapEvent>(*characters_, e, unit_.Id));
}

void GameMap::LoadCurrentMap(bool reset) {
  // Without a reset the overrides and tile substitutions survive the load, but the view is still
  // set anew from the party's position.
  if (reset) Reset();
  const int32_t mapId = characters_ ? characters_->Party->MapId : 0;
  if (mapId == 0) ThrowMissingRecord(kMissingMap);
  // A missing file goes on to the map unit's own open error, which names it.
  const std::string path = MapFilePath(mapId);
  const std::string file = path.empty() ? gameFolder_ + MapFileName(mapId) : path;
  ReadNamingFile(file, [&] { unit_.LoadFromFile(file); });
  // The id has to be set before EnterLoadedMap, which uses it to match the party and vehicles to
  // this map, to create the events and to name the file in an error.
  unit_.SetId(mapId);
  EnterLoadedMap();
}

}  // namespace veskan
