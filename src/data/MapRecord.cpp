/*
 * Reads, resizes and writes a map, keeping its two tile layers at Width x Height cells.
 * LoadFromFile passes the bytes to ReadFile, which checks the header, reads the record and keeps
 * leftover bytes; WriteFile puts the same parts out in the same order. A layer whose chunk is
 * absent or does not match the map size is replaced in memory by a fitting one, while the chunk
 * trace remembers what the file had, so that an unchanged layer is written back as it was. Change
 * the size through Resize, which keeps cells at their positions.
 */
#include "data/MapRecord.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "base/DataFile.h"
#include "base/Errors.h"
#include "data/MapTextFilter.h"
#include "data/MapTree.h"

namespace veskan {

// The number takes at least four digits: 3 gives "Map0003.lmu", 12345 gives "Map12345.lmu".
std::string MapFileName(int32_t mapId) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Map%.4d.lmu", mapId);
  return buf;
}

namespace {

// The product is taken in 64 bits, so two large 32-bit sides cannot wrap to a small cell count.
bool SizeIsSound(int64_t w, int64_t h) {
  return w >= 1 && h >= 1 && static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= kMaxMapCells;
}

// Copies the cells of a w0 x h0 grid that fit into a w1 x h1 grid of `fill`.
std::vector<uint16_t> Regrid(const std::vector<uint16_t>& src, int64_t w0, int64_t h0, int64_t w1, int64_t h1,
                             uint16_t fill) {
  std::vector<uint16_t> out(static_cast<size_t>(w1 * h1), fill);
  // A grid that does not match its size has no cells to keep.
  if (w0 < 1 || h0 < 1 || src.size() != static_cast<uint64_t>(w0 * h0)) return out;
  // Going from 20 x 15 to 25 x 10 copies 20 cells in each of 10 rows; the last 5 cells of a row
  // keep the fill.
  const int64_t cw = std::min(w0, w1), ch = std::min(h0, h1);
  for (int64_t y = 0; y < ch; ++y)
    std::copy_n(src.begin() + y * w0, cw, out.begin() + y * w1);
  return out;
}

std::string LayerBytes(const std::vector<uint16_t>& layer) {
  return std::string(reinterpret_cast<const char*>(layer.data()), layer.size() * 2);
}

}  // namespace

MapRecord::MapRecord() { Reset(); }

void MapRecord::Reset() {
  ChipSetId = 1;
  Width = 20;
  Height = 15;
  ScrollType = 0;
  PanoramaEnabled = PanoramaScrollH = PanoramaScrollV = PanoramaAutoH = PanoramaAutoV = false;
  PanoramaName.clear();
  PanoramaSpeedH = PanoramaSpeedV = 0;
  GeneratorEnabled = false;
  GeneratorMode = 0;
  GeneratorSetting42 = false;
  GeneratorSettings43 = {};
  GeneratorSetting49 = 4;
  GeneratorSetting50 = 2;
  GeneratorFlags.fill(true);
  GeneratorTilesFrom0 = GeneratorTilesFrom19 = GeneratorTilesFrom37 = {};
  // Layers always match the size, so an unread map is 20 x 15 of fill cells.
  LowerLayer.assign(static_cast<size_t>(Width * Height), kLowerFill);
  UpperLayer.assign(static_cast<size_t>(Width * Height), kUpperFill);
  Events.Clear();
  MapSaveCount = 0;
  TrailingBytes.clear();
  // Zero marks a layer chunk as not read; FitLayer does not take a size of 0 x 0 as sound.
  lowerReadW_ = lowerReadH_ = upperReadW_ = upperReadH_ = 0;
}

uint16_t MapRecord::GeneratorTiles(int64_t i) const {
  if (i >= 0 && i < 18) return GeneratorTilesFrom0[static_cast<size_t>(i)];
  // Index 18 belongs to none of the three tables and gives 0, as do negative indexes and those
  // from 55 on.
  if (i >= 19 && i < 37) return GeneratorTilesFrom19[static_cast<size_t>(i - 19)];
  if (i >= 37 && i < 55) return GeneratorTilesFrom37[static_cast<size_t>(i - 37)];
  return 0;
}

void MapRecord::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  static constexpr const char* kSettings[6] = {"generator_setting43", "generator_setting44", "generator_setting45",
                                               "generator_setting46", "generator_setting47", "generator_setting48"};
  static constexpr const char* kFlags[6] = {"generator_flag51", "generator_flag52", "generator_flag53",
                                            "generator_flag54", "generator_flag55", "generator_flag56"};
  if (id >= 43 && id <= 48) return d.Integer(kSettings[id - 43], GeneratorSettings43[id - 43], 0);
  if (id >= 51 && id <= 56) return d.Boolean(kFlags[id - 51], GeneratorFlags[id - 51], true);
  switch (id) {
    case 1: d.Integer("chipset_id", ChipSetId, 1); break;
    case 2: d.Integer("width", Width, 20); break;
    case 3: d.Integer("height", Height, 15); break;
    case 11: d.Block("scroll_type", ScrollType); break;
    case 31: d.Boolean("panorama_enabled", PanoramaEnabled, false); break;
    case 32: d.String("panorama_name", PanoramaName, true); break;
    case 33: d.Boolean("panorama_scroll_h", PanoramaScrollH, false); break;
    case 34: d.Boolean("panorama_scroll_v", PanoramaScrollV, false); break;
    case 35: d.Boolean("panorama_auto_h", PanoramaAutoH, false); break;
    case 36: d.Integer("panorama_speed_h", PanoramaSpeedH, 0); break;
    case 37: d.Boolean("panorama_auto_v", PanoramaAutoV, false); break;
    case 38: d.Integer("panorama_speed_v", PanoramaSpeedV, 0); break;
    case 40: d.Boolean("generator_enabled", GeneratorEnabled, false); break;
    case 41: d.Integer("generator_mode", GeneratorMode, 0); break;
    case 42: d.Boolean("generator_setting42", GeneratorSetting42, false); break;
    case 49: d.Integer("generator_setting49", GeneratorSetting49, 4); break;
    case 50: d.Integer("generator_setting50", GeneratorSetting50, 1); break;
    case 60: d.Block("generator_tiles19", GeneratorTilesFrom19); break;
    case 61: d.Block("generator_tiles37", GeneratorTilesFrom37); break;
    case 62: d.Block("generator_tiles0", GeneratorTilesFrom0); break;
    case 71:
      // Chunk order matters here: a width or height chunk that comes later changes Width or
      // Height, and FitLayer then needs the old size to find the rows.
      if (reading) lowerReadW_ = Width, lowerReadH_ = Height;
      d.Buffer("lower_layer", LowerLayer);
      break;
    case 72:
      if (reading) upperReadW_ = Width, upperReadH_ = Height;
      d.Buffer("upper_layer", UpperLayer);
      break;
    case 81: d.List("events", Events); break;
    case 90:
      // Later editors keep the counter here; it is written back where it was read, and a map
      // made here writes chunk 91 only.
      if (!reading) break;
      d.Integer("save_count_90", MapSaveCount, 0);
      // Chunks 90 and 91 fill the same field, so when both are read the later one counts.
      d.SharedTarget = true;
      break;
    case 91:
      d.Integer("save_count", MapSaveCount, 0);
      d.SharedTarget = true;
      break;
  }
}

void MapRecord::ReadFromStream(CatalogReader& in) {
  // Kept so that a bad size is reported at the start of the record, not at its end.
  const size_t start = in.Pos();
  MapFile::ReadFromStream(in);
  KeepAbsentChunksAbsent(*this);
  // A 32-bit w x h x 2 would wrap and a zero width divides by zero in every tile lookup.
  if (!SizeIsSound(Width, Height))
    in.FailAt(start, "map size " + std::to_string(Width) + " x " + std::to_string(Height) + " is not usable");
  // Comes after the size check, because the layers are allocated at Width x Height.
  FitLayer(LowerLayer, kLowerFill, 71, lowerReadW_, lowerReadH_);
  FitLayer(UpperLayer, kUpperFill, 72, upperReadW_, upperReadH_);
}

void MapRecord::FitLayer(std::vector<uint16_t>& layer, uint16_t fill, uint32_t chunkId, int64_t readW, int64_t readH) {
  std::vector<ChunkTrace> trace = Trace();
  ChunkTrace* t = nullptr;
  for (ChunkTrace& c : trace)
    if (c.Id == chunkId && c.How != ChunkTrace::Raw) t = &c;
  if (!t || t->How == ChunkTrace::Absent) {
    // No chunk: the layer is all fill, noted as the value read so it stays unwritten.
    layer.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), fill);
    if (t) t->Canonical = LayerBytes(layer);
    if (t) SetTrace(std::move(trace));
    return;
  }
  // The chunk counts only when it is exactly the size in effect when it was read.
  const bool whole = t->How == ChunkTrace::Field && SizeIsSound(readW, readH) &&
                     layer.size() == static_cast<uint64_t>(readW * readH);
  if (whole && readW == Width && readH == Height) return;
  // Taken before the layer is replaced. A Kept entry already holds the file's bytes; otherwise the
  // layer still does.
  std::string original = t->How == ChunkTrace::Kept ? t->Bytes : LayerBytes(layer);
  // A layer read at 20 x 15 whose map then became 30 wide keeps its cells at the same x and y. One
  // with a wrong cell count has no known row length and becomes fill.
  if (whole)
    layer = Regrid(layer, readW, readH, Width, Height, fill);
  else
    layer.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), fill);
  // Written back as the file had it until the layer is changed.
  t->How = ChunkTrace::Kept;
  t->Bytes = std::move(original);
  // The new layer is noted as the unchanged state; FitLayerToSize compares against it.
  t->Canonical = LayerBytes(layer);
  SetTrace(std::move(trace));
}

void MapRecord::WriteToStream(CatalogWriter& out) const {
  // Writing is logically const: a record whose size was set without Resize (by a builder, say)
  // gets layers of that size first, as the file format requires.
  auto& self = const_cast<MapRecord&>(*this);
  self.FitLayerToSize(self.LowerLayer, kLowerFill, 71);
  self.FitLayerToSize(self.UpperLayer, kUpperFill, 72);
  MapFile::WriteToStream(out);
}

// Corrects the cell count only. The flat array is cut or extended at its end, so after a change
// from 20 to 25 wide the cell at x 0, y 1 (index 20) lies at x 20, y 0. Resize keeps positions.
void MapRecord::FitLayerToSize(std::vector<uint16_t>& layer, uint16_t fill, uint32_t chunkId) {
  const size_t cells = Width > 0 && Height > 0 ? static_cast<size_t>(Width) * static_cast<size_t>(Height) : 0;
  if (layer.size() == cells) return;
  std::vector<ChunkTrace> trace = Trace();
  auto t = std::find_if(trace.begin(), trace.end(), [chunkId](const ChunkTrace& c) {
    return c.Id == chunkId && (c.How == ChunkTrace::Absent || c.How == ChunkTrace::Kept);
  });
  // A layer still as it was read stays as the file had it.
  const bool unchanged = t != trace.end() && LayerBytes(layer) == t->Canonical;
  const bool allFill = std::all_of(layer.begin(), layer.end(), [fill](uint16_t c) { return c == fill; });
  if (allFill) layer.assign(cells, fill);
  else layer.resize(cells, fill);
  if (unchanged) {
    // The fitted layer counts as the unchanged one from here on; without this the new length alone
    // would look like an edit.
    t->Canonical = LayerBytes(layer);
    SetTrace(std::move(trace));
  }
}

void MapRecord::Resize(int32_t width, int32_t height) {
  // Checked before anything changes, so a refused size leaves the map as it was.
  if (!SizeIsSound(width, height)) throw GameError("map size " + std::to_string(width) + " x " +
                                                      std::to_string(height) + " is not usable");
  // Both layers are copied before Width and Height change, since Regrid needs the old size to read
  // them.
  LowerLayer = Regrid(LowerLayer, Width, Height, width, height, kLowerFill);
  UpperLayer = Regrid(UpperLayer, Width, Height, width, height, kUpperFill);
  Width = width;
  Height = height;
}

uint16_t MapRecord::TileAt(const std::vector<uint16_t>& layer, uint16_t fill, int64_t x, int64_t y) const {
  const int64_t w = Width, h = Height;
  // Also keeps the remainders below from dividing by zero.
  if (w <= 0 || h <= 0 || layer.size() != static_cast<uint64_t>(w * h)) return fill;
  // Wraps negatives too: with w = 20, x = -1 gives (-1 + 20) % 20 = 19, and x = 20 gives 0.
  if (LoopsHorizontally()) x = ((x % w) + w) % w;
  if (LoopsVertically()) y = ((y % h) + h) % h;
  if (x < 0 || x >= w || y < 0 || y >= h) return fill;
  return layer[static_cast<size_t>(y * w + x)];
}

std::vector<std::string> MapRecord::CharacterSetNames() const {
  std::vector<std::string> out;
  // Names come in the order of first use; the set only filters repeats, compared exactly, so a
  // different letter case counts as another name.
  std::set<std::string> seen;
  for (const EventRecord& e : Events)
    for (const EventPageRecord& p : e.Pages)
      if (!p.SpriteName.empty() && seen.insert(p.SpriteName).second) out.push_back(p.SpriteName);
  return out;
}

// ---- The file ------------------------------------------------------------------------------
void MapRecord::ReadFile(std::string_view bytes, const std::string& fileName) {
  Reset();
  CatalogReader in(bytes, fileName);
  // The map has been reset by now, so a wrong header leaves default values and not the previous
  // map.
  if (in.ReadPackedString() != kMapFileHeader) throw ReadError(kBadHeader);
  ReadFromStream(in);
  // The editor writes nothing after the record; bytes that are there are kept, not judged.
  TrailingBytes.assign(in.ReadBytes(in.Remaining()));
}

std::string MapRecord::WriteFile() const {
  CatalogWriter out;
  out.WritePackedString(kMapFileHeader);
  WriteToStream(out);
  out.WriteBytes(TrailingBytes);
  return std::move(out.Bytes());
}

void MapRecord::LoadFromFile(const std::string& path) {
  ReadFile(ReadDataFile(path, kMapFileLimit, "map"), path);
  if (TextFilter) TextFilter->ApplyToMap(*this, path);
}

void MapRecord::SaveToFile(const std::string& path) {
  // Raised before the bytes are made so that they carry the new count; it stays raised if the
  // writing fails.
  ++MapSaveCount;
  std::string bytes = WriteFile();
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw GameError(path + ": cannot write the file");
}

void MapRecord::LoadById(const std::string& gameFolder, int32_t mapId) {
  // Joined without a separator, so gameFolder must end with one. If loading throws, SetId is not
  // reached.
  LoadFromFile(gameFolder + MapFileName(mapId));
  SetId(mapId);
}

}  // namespace veskan
