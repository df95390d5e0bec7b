#pragma once
// A map unit file: size, tileset, looping, panorama and generator settings, the two tile layers
// and the map's events.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalog.h"
#include "data/EventRecord.h"

namespace veskan {

class MapTextFilter;

// "Map%.4d.lmu": ids above 9999 simply give longer numbers.
std::string MapFileName(int32_t mapId);

// Far beyond any map the editor makes (500 x 500), small enough that both layers of a map at
// the cap take 16 MB.
inline constexpr uint64_t kMaxMapCells = uint64_t{1} << 22;

class MapFile : public CatalogItem {
 public:
  virtual void LoadFromFile(const std::string& path) = 0;
  virtual void SaveToFile(const std::string& path) = 0;
};

class MapRecord : public MapFile {
 public:
  static constexpr uint16_t kLowerFill = 0;
  static constexpr uint16_t kUpperFill = 10000;
  enum : uint8_t { kLoopNone = 0, kLoopVertical = 1, kLoopHorizontal = 2, kLoopBoth = 3 };

  int32_t ChipSetId = 1;
  int32_t Width = 20;
  int32_t Height = 15;
  uint8_t ScrollType = 0;
  bool PanoramaEnabled = false;
  std::string PanoramaName;
  bool PanoramaScrollH = false;
  bool PanoramaScrollV = false;
  bool PanoramaAutoH = false;
  int32_t PanoramaSpeedH = 0;
  bool PanoramaAutoV = false;
  int32_t PanoramaSpeedV = 0;
  bool GeneratorEnabled = false;
  int32_t GeneratorMode = 0;
  bool GeneratorSetting42 = false;
  std::array<int32_t, 6> GeneratorSettings43{};  // chunks 43..48
  int32_t GeneratorSetting49 = 4;
  int32_t GeneratorSetting50 = 2;                   // chunk default 1
  std::array<bool, 6> GeneratorFlags{true, true, true, true, true, true};  // chunks 51..56
  std::array<uint16_t, 18> GeneratorTilesFrom0{};   // chunk 62: entries 0..17
  std::array<uint16_t, 18> GeneratorTilesFrom19{};  // chunk 60: entries 19..36
  std::array<uint16_t, 18> GeneratorTilesFrom37{};  // chunk 61: entries 37..54
  // Row by row, x fastest; always Width x Height cells once read.
  std::vector<uint16_t> LowerLayer;
  std::vector<uint16_t> UpperLayer;
  EventCatalog Events;
  int32_t MapSaveCount = 0;   // chunk 91, or 90 in files of later editors
  std::string TrailingBytes;  // after the map record; the editor writes none

  MapRecord();

  // Entry i of the generator's tile table, 0..54; entry 18 is never set by the file.
  uint16_t GeneratorTiles(int64_t i) const;
  bool LoopsHorizontally() const { return ScrollType == kLoopHorizontal || ScrollType == kLoopBoth; }
  bool LoopsVertically() const { return ScrollType == kLoopVertical || ScrollType == kLoopBoth; }
  // The tile at (x, y), wrapped on looping axes; the layer's fill outside a non-looping map.
  uint16_t LowerTile(int64_t x, int64_t y) const { return TileAt(LowerLayer, kLowerFill, x, y); }
  uint16_t UpperTile(int64_t x, int64_t y) const { return TileAt(UpperLayer, kUpperFill, x, y); }
  // Changes the size, keeping the cells that still fit and filling the new ones.
  void Resize(int32_t width, int32_t height);
  // The tileset the map is drawn with: its own when `tilesets` has it, else tileset 1.
  int32_t TilesetIdIn(const CatalogBase& tilesets) const { return tilesets.BaseFindById(ChipSetId) ? ChipSetId : 1; }
  // Character-set names of every page of every event, without empty names or repeats.
  std::vector<std::string> CharacterSetNames() const;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

  // The whole file: header and map record. Errors are ReadError.
  void ReadFile(std::string_view bytes, const std::string& fileName);
  std::string WriteFile() const;
  void LoadFromFile(const std::string& path) override;
  // Counts the save in MapSaveCount first, as every save of a map does.
  void SaveToFile(const std::string& path) override;
  // GameFolderPath + MapFileName(id); the id is set after a successful read.
  void LoadById(const std::string& gameFolder, int32_t mapId);
  // Applied to the text of every map this unit loads from a file (a translation); not owned.
  const MapTextFilter* TextFilter = nullptr;

 private:
  uint16_t TileAt(const std::vector<uint16_t>& layer, uint16_t fill, int64_t x, int64_t y) const;
  void FitLayerToSize(std::vector<uint16_t>& layer, uint16_t fill, uint32_t chunkId);
  void FitLayer(std::vector<uint16_t>& layer, uint16_t fill, uint32_t chunkId, int64_t readW, int64_t readH);
  // The size in effect when each layer chunk was read.
  int64_t lowerReadW_ = 0, lowerReadH_ = 0, upperReadW_ = 0, upperReadH_ = 0;
};

}  // namespace veskan
