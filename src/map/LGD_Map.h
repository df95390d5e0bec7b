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
#include "graphics/GR_ChipSet.h"
#include "graphics/MapGenerator.h"

namespace veskan {

class TLcfMap;
class TLcfMapInfoList;
class TLcfDatabaseFile;
class TLcfChipSetItem;
class TLcfgPanorama;
class TLcfCharSetGraphic;
class TMapCharacter;
class TFieldCharacters;
class TResourceLocator;
class TLcfgEvent;
class TRandom;

// What else keeps to the map when its view moves (the weather and map-fixed pictures); the
// moves are in sixteenths of a pixel, positive right and down.
class TViewFollower {
 public:
  virtual ~TViewFollower() = default;
  virtual void ViewMoved(int32_t dx, int32_t dy) = 0;
};

// Autotile shapes that stay passable on a lower tile with the wall-edge bit.
bool IsWallEdgeShape(int32_t shape);

class TLcfgMap : public TCatalogBaseItem {
 public:
  static constexpr int32_t kUnitsPerTile = 256;
  static constexpr int32_t kScreenWidthUnits = 20 * kUnitsPerTile;
  static constexpr int32_t kScreenHeightUnits = 15 * kUnitsPerTile;
  // The party's tile is drawn at column 9 and row 7 of the screen.
  static constexpr int32_t kPartyPanX = 2304;
  static constexpr int32_t kPartyPanY = 1792;

  TLcfgMap(TLcfMap& unit, TLcfChipSetGraphic& chipSet, TLcfgPanorama& panorama);
  ~TLcfgMap() override;

  // The rest of the world the map reads; set once at start-up.
  void Attach(const TLcfDatabaseFile* database, const TLcfMapInfoList* mapTree, TFieldCharacters* characters,
              std::string gameFolder, const TResourceLocator* locator = nullptr);
  // The file of a map in the game folder, found in any letter case; empty when there is none.
  std::string MapFilePath(int32_t mapId) const;

  void Reset() override;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;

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
  TMapCharacter* CharacterAt(int32_t i) const;

  void ReplaceTile(int layer, int32_t oldIndex, int32_t newIndex);

  // The layers of the current map, as the map file gave them.
  const TLcfMapLayer& LowerLayer() const { return lower_; }
  const TLcfMapLayer& UpperLayer() const { return upper_; }
  TLcfMap& Unit() const { return unit_; }
  TLcfChipSetGraphic& ChipSetGraphic() const { return chipSet_; }
  TLcfgPanorama& Panorama() const { return panorama_; }
  TViewFollower* ViewFollower = nullptr;
  // Takes a map unit that is already in memory (a fresh load, a render, a test) as the current
  // map, as steps 4 onward of a map load do; with characters attached, the view follows the
  // party and the map's events are made afresh.
  void EnterLoadedMap();
  // Builds the layers and tileset from the map unit without touching the party or the view.
  void PrepareUnit();
  // Starts decoding on worker threads the pictures map `mapId` shows (its tileset, panorama and
  // the events' character sets that `loaded` lacks), so that entering it soon after finds them
  // decoded. Silent: a missing file is reported when the map is entered.
  void PrefetchImages(int32_t mapId, const TLcfCharSetGraphic* loaded) const;
  // One runtime event per map event of the unit (none without characters attached).
  void CreateEvents();
  // Lays both layers out at random, as a map marked for the generator is on every entry.
  void GenerateLayers(TRandom& random);
  TMapGeneratorSettings GeneratorSettings() const;
  // Configures the panorama with the effective settings and the map's size and looping.
  void ConfigurePanorama();

  int32_t ViewX = 0;
  int32_t ViewY = 0;
  int32_t EncounterStepsOverride = -1;
  int32_t TilesetOverride = 0;
  const TLcfChipSetItem* Tileset = nullptr;
  // The runtime events in the map file's order, built by the map load.
  std::vector<std::unique_ptr<TMapCharacter>> Events;
  // Chunk 11: the events as a save file lists them.
  std::unique_ptr<TLcfgEvent> EventCatalog;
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
  const TLcfChipSetItem* ResolveTileset() const;

  TLcfMap& unit_;
  TLcfChipSetGraphic& chipSet_;
  TLcfgPanorama& panorama_;
  const TLcfDatabaseFile* database_ = nullptr;
  const TLcfMapInfoList* mapTree_ = nullptr;
  TFieldCharacters* characters_ = nullptr;
  std::string gameFolder_;
  const TResourceLocator* locator_ = nullptr;
  TLcfMapLayer lower_{0};
  TLcfMapLayer upper_{10000};
};

}  // namespace veskan
