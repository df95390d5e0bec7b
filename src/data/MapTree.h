#pragma once
// The map tree: every map and area of the game, the settings maps inherit from their parents,
// random encounters and the new game's start positions.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalog.h"
#include "data/SystemRecord.h"

namespace veskan {

class Random;

inline constexpr const char* kMapTreeFileName = "VESKAN.lmt";
// The header string of the map tree and map unit files.
inline constexpr std::string_view kMapFileHeader = "QHXNGFMGHF";

class EncounterRecord : public CatalogItem {
 public:
  int32_t TroopId = 1;  // chunk default 0: an item without the chunk names troop 1
  void Reset() override { TroopId = 1; }
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
};

class EncounterCatalog : public Catalog<EncounterRecord> {
 public:
  EncounterCatalog() : Catalog(kMissingTroop) {}
};

class MapInfo : public CatalogItem {
 public:
  enum : uint8_t { kKindArea = 2 };
  enum : uint8_t { kInherit = 0, kAllowed = 1, kForbidden = 2 };
  enum : uint8_t { kMusicKeep = 1, kMusicPlay = 2 };
  enum : uint8_t { kBackgroundOwn = 2 };

  std::string Name;
  int32_t ParentId = 0;
  int32_t Unused3 = 0;
  uint8_t EntryKind = 0;
  int32_t Unused5 = 0;
  int32_t Unused6 = 0;
  bool Unused7 = false;
  uint8_t MusicMode = 0;
  MusicRecord Music;
  uint8_t BackgroundMode = 0;
  std::string BackgroundName;
  uint8_t TeleportPermission = 0;
  uint8_t EscapePermission = 0;
  uint8_t SavePermission = 0;
  EncounterCatalog Encounters;
  int32_t EncounterSteps = 25;
  std::array<int32_t, 4> AreaRect{};  // left, top, right, bottom in tiles

  bool IsArea() const { return EntryKind == kKindArea; }
  // Left and top inclusive, right and bottom exclusive.
  bool AreaContains(int32_t x, int32_t y) const {
    return x >= AreaRect[0] && x < AreaRect[2] && y >= AreaRect[1] && y < AreaRect[3];
  }

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class StartPosition : public CatalogBaseItem {
 public:
  // Party, vehicle 1, 2, 3.
  std::array<int32_t, 4> MapIds{}, Xs{}, Ys{};

  int32_t MapId(int64_t index) const { return At(MapIds, index); }
  int32_t X(int64_t index) const { return At(Xs, index); }
  int32_t Y(int64_t index) const { return At(Ys, index); }

  void Reset() override { MapIds = Xs = Ys = {}; }
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

 private:
  static int32_t At(const std::array<int32_t, 4>& a, int64_t i) {
    return i >= 0 && i < 4 ? a[static_cast<size_t>(i)] : 0;
  }
};

class MapTree : public Catalog<MapInfo> {
 public:
  MapTree() : Catalog(kMissingMap) {}

  std::vector<int32_t> TreeOrder;  // entry ids in the order the editor shows them
  int32_t ActiveNode = 0;
  veskan::StartPosition StartPosition;
  // Bytes after the start positions; the editor writes none, but a file that has them keeps them.
  std::string TrailingBytes;

  // The whole file. A wrong header, a cut-off file or a tree-order id with no entry is an error.
  void ReadFile(std::string_view bytes, const std::string& fileName);
  void LoadFromFile(const std::string& path);
  std::string WriteFile() const;

  // Following parents from `mapId`, the first entry whose `setting` is not 0; none when no entry
  // up to the root decides. A parent cycle ends after Count steps.
  const MapInfo* DecidingEntry(int32_t mapId, uint8_t MapInfo::*setting) const;
  const MapInfo* MusicEntry(int32_t mapId) const { return DecidingEntry(mapId, &MapInfo::MusicMode); }
  // The battle background of the deciding entry: its own name for mode 2, an empty name (the
  // terrain's background) for any other mode; nothing when no entry decides.
  std::optional<std::string> BattleBackground(int32_t mapId) const;
  // True exactly when the deciding value is 1; nothing when no entry decides.
  std::optional<bool> Permission(int32_t mapId, uint8_t MapInfo::*permission) const;

  // Troop ids that may appear at tile (x, y) of map `mapId`: the map's own encounters and those
  // of its areas that contain the tile, kept when `allowed` (the terrain test) says so.
  std::vector<int32_t> EncounterCandidates(int32_t mapId, int32_t x, int32_t y,
                                           const std::function<bool(int32_t troopId)>& allowed = {}) const;
  // One candidate, uniformly; 0 (no battle) when there is none.
  static int32_t ChooseEncounter(const std::vector<int32_t>& candidates, Random& random);
  // A teleport into an area goes to the area's parent map.
  int32_t TeleportMapId(int32_t mapId) const;
};

}  // namespace veskan
