#pragma once
// The runtime map: what the game changes on top of the map file while the party is on it (the
// view, tile substitutions, tileset and panorama set by commands, the encounter override, the
// runtime events), and the tile and passage questions every character asks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/MapGenerator.h"

namespace veskan {

class MapRecord;
class MapTree;
class Database;
class ChipSetRecord;
class Panorama;
class CharSetGraphic;
class MapCharacter;
class FieldCharacters;
class ResourceLocator;
class MapEvents;
class Random;

// What else keeps to the map when its view moves (the weather and map-fixed pictures); the
// moves are in sixteenths of a pixel, positive right and down.
class ViewFollower {
 public:
  virtual ~ViewFollower() = default;
  virtual void ViewMoved(int32_t dx, int32_t dy) = 0;
};

// Autotile shapes that stay passable on a lower tile with the wall-edge bit.
bool IsWallEdgeShape(int32_t shape);

class GameMap : public CatalogBaseItem {
 public:
  static constexpr int32_t kUnitsPerTile = 256;
  static constexpr int32_t kScreenWidthUnits = 20 * kUnitsPerTile;
  static constexpr int32_t kScreenHeightUnits = 15 * kUnitsPerTile;
  // The party's tile is drawn at column 9 and row 7 of the screen.
  static constexpr int32_t kPartyPanX = 2304;
  static constexpr int32_t kPartyPanY = 1792;

  GameMap(MapRecord& unit, veskan::ChipSetGraphic& chipSet, veskan::Panorama& panorama);
  ~GameMap() override;

  // The rest of the world the map reads; set once at start-up.
  void Attach(const Database* database, const MapTree* mapTree, FieldCharacters* characters,
              std::string gameFolder, const ResourceLocator* locator = nullptr);
  // The file of a map in the game folder, found in any letter case; empty when there is none.
  std::string MapFilePath(int32_t mapId) const;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  void SetViewX(int32_t x);
  void SetViewY(int32_t y);
  bool ScrollDown(int32_t n);
  bool ScrollLeft(int32_t n);
  bool ScrollRight(int32_t n);
  bool ScrollUp(int32_t n);

  int32_t EncounterSteps() const;
  void SetEncounterSteps(int32_t n) { EncounterStepsOverride = n; }

  // The panorama in effect: the command's while PanoramaName is set, else the map file's.
  std::string EffectivePanoramaName() const;
  bool EffectivePanoramaUsed() const;
  bool EffectivePanoramaHScroll() const;
  bool EffectivePanoramaVScroll() const;
  bool EffectivePanoramaHAuto() const;
  bool EffectivePanoramaVAuto() const;
  int32_t EffectivePanoramaHSpeed() const;
  int32_t EffectivePanoramaVSpeed() const;
  void ChangePanorama(const std::string& name, bool hScroll, bool vScroll, bool hAuto, int32_t hSpeed,
                      bool vAuto, int32_t vSpeed);

  int32_t EffectiveTilesetId() const;
  void ChangeTileset(int32_t id);

  int32_t Width() const;
  int32_t Height() const;
  bool LoopsHorizontally() const;
  bool LoopsVertically() const;
  int32_t LowerTileAt(int64_t x, int64_t y) const;
  int32_t UpperTileAt(int64_t x, int64_t y) const;
  // Passage flags of a tile id through the tileset's tables (0 for ids with no entry).
  int32_t LowerPassage(int32_t tileId) const;
  int32_t UpperPassage(int32_t tileId) const;

  void LoadCurrentMap(bool reset);
  bool IsOnMap(int64_t x, int64_t y) const;
  int64_t WrapX(int64_t x) const;
  int64_t WrapY(int64_t y) const;
  int32_t EventIdAt(int32_t x, int32_t y) const;
  int32_t TileEventAt(int32_t x, int32_t y, int32_t excludedId) const;
  bool IsPassable(int32_t x, int32_t y, int32_t excludedId, int bit) const;

  int32_t CharacterCount() const;
  MapCharacter* CharacterAt(int32_t i) const;

  void ReplaceTile(int layer, int32_t oldIndex, int32_t newIndex);

  // The layers of the current map, as the map file gave them.
  const MapLayer& LowerLayer() const { return lower_; }
  const MapLayer& UpperLayer() const { return upper_; }
  MapRecord& Unit() const { return unit_; }
  veskan::ChipSetGraphic& ChipSetGraphic() const { return chipSet_; }
  veskan::Panorama& Panorama() const { return panorama_; }
  veskan::ViewFollower* ViewFollower = nullptr;
  // Takes a map unit that is already in memory (a fresh load, a render, a test) as the current
  // map, as steps 4 onward of a map load do; with characters attached, the view follows the
  // party and the map's events are made afresh.
  void EnterLoadedMap();
  // Builds the layers and tileset from the map unit without touching the party or the view.
  void PrepareUnit();
  // Starts decoding on worker threads the pictures map `mapId` shows (its tileset, panorama and
  // the events' character sets that `loaded` lacks), so that entering it soon after finds them
  // decoded. Silent: a missing file is reported when the map is entered.
  void PrefetchImages(int32_t mapId, const CharSetGraphic* loaded) const;
  // One runtime event per map event of the unit (none without characters attached).
  void CreateEvents();
  // Lays both layers out at random, as a map marked for the generator is on every entry.
  void GenerateLayers(Random& random);
  MapGeneratorSettings GeneratorSettings() const;
  // Configures the panorama with the effective settings and the map's size and looping.
  void ConfigurePanorama();

  int32_t ViewX = 0;
  int32_t ViewY = 0;
  int32_t EncounterStepsOverride = -1;
  int32_t TilesetOverride = 0;
  const ChipSetRecord* Tileset = nullptr;
  // The runtime events in the map file's order, built by the map load.
  std::vector<std::unique_ptr<MapCharacter>> Events;
  // Chunk 11: the events as a save file lists them.
  std::unique_ptr<MapEvents> EventCatalog;
  std::array<uint8_t, 144> LowerSubstitution{};
  std::array<uint8_t, 144> UpperSubstitution{};
  std::string PanoramaName;
  bool PanoramaHScroll = false;
  bool PanoramaVScroll = false;
  bool PanoramaHAuto = false;
  int32_t PanoramaHSpeed = 0;
  bool PanoramaVAuto = false;
  int32_t PanoramaVSpeed = 0;

 private:
  const ChipSetRecord* ResolveTileset() const;

  MapRecord& unit_;
  veskan::ChipSetGraphic& chipSet_;
  veskan::Panorama& panorama_;
  const Database* database_ = nullptr;
  const MapTree* mapTree_ = nullptr;
  FieldCharacters* characters_ = nullptr;
  std::string gameFolder_;
  const ResourceLocator* locator_ = nullptr;
  MapLayer lower_{0};
  MapLayer upper_{10000};
};

}  // namespace veskan
