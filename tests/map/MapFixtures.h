#pragma once
#include <unistd.h>
// Small crafted maps: a tileset image whose pixels say where they came from, a runtime map over
// an in-memory map unit, and a game folder on disk for the paths that read files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Log.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/Panorama.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"
#include "map/PartyCharacter.h"

namespace veskan::test {

// Index i shows as a colour no other index has, so a board pixel names its palette index.
inline DecodedImage MakeBitmap(int w, int h, const std::function<uint8_t(int x, int y)>& index) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Pixels[static_cast<size_t>(y) * w + x] = index(x, y);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {static_cast<uint8_t>((i & 7) << 5), static_cast<uint8_t>(((i >> 3) & 7) << 5),
                    static_cast<uint8_t>(((i >> 6) & 3) << 6), 0};
  return b;
}

// The palette index a board pixel was drawn from (-1: none matches, as for a cleared pixel).
inline int IndexAt(const ScreenBoard& board, const Sheet& sheet, int x, int y) {
  const uint16_t p = board.Pixel(x, y);
  for (int i = 1; i < 256; ++i)
    if (sheet.ColorTable[i] == p) return i;
  return p == sheet.ColorTable[0] ? 0 : -1;
}

// The runtime map and its world over a map unit made in memory (no files).
struct MapFixture {
  explicit MapFixture(int w = 20, int h = 15, uint8_t scrollType = 0) {
    world = std::make_unique<FieldWorld>("/nonexistent/", FieldData{}, nullptr);
    auto db = std::make_unique<Database>();
    db->Tilesets.Clear();
    db->Tilesets.FindOrCreate(1).Name = "fixture";
    world->UseData(std::move(db), std::make_unique<MapTree>());
    w_ = world.get();
    MapRecord& unit = *world->MapUnit;
    unit.Width = w;
    unit.Height = h;
    unit.ScrollType = scrollType;
    unit.LowerLayer.assign(static_cast<size_t>(w) * h, 5001);
    unit.UpperLayer.assign(static_cast<size_t>(w) * h, 10000);
    world->Map->PrepareUnit();
  }
  ChipSetRecord& Tileset() { return w_->Database->Tilesets.LookupById(1); }
  MapRecord& Unit() { return *w_->MapUnit; }
  GameMap& Map() { return *w_->Map; }
  void SetLower(int x, int y, uint16_t id) {
    Unit().LowerLayer[static_cast<size_t>(y) * Unit().Width + x] = id;
  }
  void SetUpper(int x, int y, uint16_t id) {
    Unit().UpperLayer[static_cast<size_t>(y) * Unit().Width + x] = id;
  }
  // After changing the unit's cells.
  void Rebuild() { w_->Map->PrepareUnit(); }

  // May be handed on to a field scene; the helpers above keep working.
  std::unique_ptr<FieldWorld> world;

 private:
  FieldWorld* w_;
};

// A character that fills its 16 x 16 cell (bottom centre at its screen position) with one index.
class BlockCharacter : public MapCharacter {
 public:
  BlockCharacter(int layer, int screenX, int screenY, uint8_t index, const Sheet& palette)
      : layer_(layer), x_(screenX), y_(screenY), index_(index), palette_(palette) {}
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void Draw(ScreenBoard& board) override {
    const uint16_t c = palette_.ColorTable[index_];
    for (int y = y_ - 16; y < y_; ++y)
      for (int x = x_ - 8; x < x_ + 8; ++x)
        if (x >= 0 && y >= 0 && x < board.Width() && y < board.Height()) board.ScanLine(y)[x] = c;
  }
  int32_t MapX() const override { return x_ / 16; }
  int32_t MapY() const override { return y_ / 16 - 1; }
  int Layer() const override { return layer_; }
  int ScreenX() const override { return x_; }
  int ScreenY() const override { return y_; }

  int updates = 0;
  std::function<void()> onUpdate;

 private:
  int layer_, x_, y_;
  uint8_t index_;
  const Sheet& palette_;
};

// A game folder on disk: database with tileset 1 ("tiles"), a map tree whose start is map 1 at
// (sx, sy) and which lists every map the test adds, and the maps and pictures a test adds.
struct GameFolder {
  explicit GameFolder(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("veskan-map-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ChipSet");
    std::filesystem::create_directories(dir / "Panorama");
    // Everything the game needs is in its folder: no word about a missing package.
    std::ofstream(dir / "VESKAN.ini") << "[VESKAN]\nFullPackageFlag=1\n";
    database.Tilesets.Clear();
    database.Tilesets.FindOrCreate(1).Graphic = "tiles";
  }
  std::string Folder() const { return dir.string() + "/"; }
  void Write(int startMap, int sx, int sy) {
    database.Save((dir / kDatabaseFileName).string());
    start_ = {startMap, sx, sy};
    WriteTree();
  }
  void AddMap(int id, int w, int h, uint16_t lower, uint16_t upper = 10000,
              const std::function<void(MapRecord&)>& edit = {}) {
    MapRecord unit;
    unit.Width = w;
    unit.Height = h;
    unit.LowerLayer.assign(static_cast<size_t>(w) * h, lower);
    unit.UpperLayer.assign(static_cast<size_t>(w) * h, upper);
    if (edit) edit(unit);
    std::ofstream(dir / MapFileName(id), std::ios::binary) << unit.WriteFile();
    maps_.push_back(id);
    if (start_[0] != 0) WriteTree();
  }
  void AddPicture(const std::string& folder, const std::string& name, const DecodedImage& bitmap) {
    std::filesystem::create_directories(dir / folder);
    WritePngFile((dir / folder / (name + ".png")).string(), bitmap);
  }

  std::filesystem::path dir;
  Database database;

 private:
  void WriteTree() {
    MapTree tree;
    tree.FindOrCreate(0);
    for (int id : maps_) tree.FindOrCreate(id).ParentId = 0;
    tree.FindOrCreate(start_[0]).ParentId = 0;
    tree.StartPosition.MapIds[0] = start_[0];
    tree.StartPosition.Xs[0] = start_[1];
    tree.StartPosition.Ys[0] = start_[2];
    std::ofstream(dir / kMapTreeFileName, std::ios::binary) << tree.WriteFile();
  }
  std::array<int, 3> start_{};
  std::vector<int> maps_;
};

}  // namespace veskan::test
