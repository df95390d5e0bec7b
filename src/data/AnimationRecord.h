/*
 * Nests records in levels: an animation owns a list of frames and a list of timings, and each
 * frame owns a list of cells. Reading and writing go through the same BindChunk declarations,
 * where a list chunk leads on to the BindChunk of its items. A catalog resets each new item before
 * its chunks are read, so what Reset leaves is the starting point for the file's values.
 */
#pragma once
// Battle animations: frames of cells, and timed sounds, flashes and shakes.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/SystemRecord.h"

namespace veskan {

class AnimationCellRecord : public CatalogItem {
 public:
  bool Visible = true;
  int32_t Pattern = 0, X = 0, Y = 0, Zoom = 100;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Transparency = 0;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};
using AnimationCellCatalog = Catalog<AnimationCellRecord>;

class AnimationFrameRecord : public CatalogItem {
 public:
  // The message is raised by LookupById and LookupByIndex for a missing cell; FindById and ItemAt
  // return null instead.
  AnimationCellCatalog Cells{kMissingAnimation};
  void Reset() override { Cells.Clear(); }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    // Cells are the one chunk bound here; the bytes of other ids are kept for writing back.
    if (id == 1) d.List("cells", Cells);
  }
};
using AnimationFrameCatalog = Catalog<AnimationFrameRecord>;

class AnimationTimingRecord : public CatalogItem {
 public:
  int32_t Frame = 0;
  SoundRecord Sound;
  uint8_t FlashScope = 0;  // 0 none, 1 target, 2 screen
  int32_t FlashRed = 31, FlashGreen = 31, FlashBlue = 31, FlashLevel = 31;
  int32_t Shake = 0;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};
using AnimationTimingCatalog = Catalog<AnimationTimingRecord>;

// Made by its catalog (CreateWithId), which resets it.
class AnimationRecord : public CatalogItem {
 public:
  std::string Name;
  std::string Graphic;
  bool LargeCells = false;
  AnimationTimingCatalog Timings{kMissingAnimation};
  uint8_t Scope = 0;     // 0 each target, 1 the whole screen
  uint8_t Position = 2;  // 0 top, 1 middle, 2 bottom
  AnimationFrameCatalog Frames{kMissingAnimation};

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class AnimationCatalog : public Catalog<AnimationRecord> {
 public:
  AnimationCatalog() : Catalog(kMissingAnimation) {}
};

}  // namespace veskan
