/*
 * Binds the stored chunks of a battle animation to fields: the animation itself, its timed effects
 * and the cells drawn in its frames. For each record, Reset sets the starting values and BindChunk
 * connects one chunk id to one field with its name. An id without a case touches nothing. The ids
 * belong to the stored format, so a new field needs an id of its own.
 */
#include "data/AnimationRecord.h"

namespace veskan {

// Zoom and the four colour values start at 100, not 0. The defaults are repeated in BindChunk, so
// a change to one has to be made in both places.
void AnimationCellRecord::Reset() {
  Visible = true;
  Pattern = X = Y = 0;
  Zoom = 100;
  Red = Green = Blue = Saturation = 100;
  Transparency = 0;
}

void AnimationCellRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.Boolean("visible", Visible, true);
      break;
    case 2:
      d.Integer("pattern", Pattern, 0);
      break;
    case 3:
      d.Integer("x", X, 0);
      break;
    case 4:
      d.Integer("y", Y, 0);
      break;
    case 5:
      d.Integer("zoom", Zoom, 100);
      break;
    case 6:
      d.Integer("red", Red, 100);
      break;
    case 7:
      d.Integer("green", Green, 100);
      break;
    case 8:
      d.Integer("blue", Blue, 100);
      break;
    case 9:
      d.Integer("saturation", Saturation, 100);
      break;
    case 10:
      d.Integer("transparency", Transparency, 0);
      break;
  }
}

void AnimationTimingRecord::Reset() {
  Frame = 0;
  ResetRecord(Sound);
  FlashScope = 0;
  FlashRed = FlashGreen = FlashBlue = FlashLevel = 31;
  Shake = 0;
}

void AnimationTimingRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.Integer("frame", Frame, 0);
      break;
    case 2:
      d.Record("sound", Sound);
      break;
    // Block is given no default here, so the starting value of 0 comes from Reset alone.
    case 3:
      d.Block("flash_scope", FlashScope);
      break;
    case 4:
      d.Integer("flash_red", FlashRed, 31);
      break;
    case 5:
      d.Integer("flash_green", FlashGreen, 31);
      break;
    case 6:
      d.Integer("flash_blue", FlashBlue, 31);
      break;
    case 7:
      d.Integer("flash_level", FlashLevel, 31);
      break;
    case 8:
      d.Integer("shake", Shake, 0);
      break;
  }
}

void AnimationRecord::Reset() {
  Name.clear();
  Graphic.clear();
  LargeCells = false;
  Timings.Clear();
  Scope = 0;
  Position = 2;
  // A reset animation has 20 frames, while its timing list is empty.
  Frames.ResetToCount(20);
}

void AnimationRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("graphic", Graphic, true);
      break;
    case 3:
      d.Boolean("large_cells", LargeCells, false);
      break;
    // The chunk ids are not consecutive: 4, 5, 7, 8 and 11 have no field here and are passed over.
    case 6:
      d.List("timings", Timings);
      break;
    case 9:
      d.Block("scope", Scope);
      break;
    case 10:
      d.Block("position", Position);
      break;
    case 12:
      d.List("frames", Frames);
      break;
  }
}

}  // namespace veskan
