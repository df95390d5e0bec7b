/*
 * Turns an animation record into drawable state and draws single frames from it. SetAnimation
 * stores the record, loads the picture into a plain and a mirrored sheet, and expands the timings
 * into per-frame flash and shake tables; the draw, lookup and sound calls then work from those by
 * frame number. The record is kept by pointer, so it must stay alive until it is replaced or Clear
 * is called. Frame arguments count from 0 while the timings count from 1, and BuildTables and
 * PlaySounds shift between the two.
 */
#include "graphics/AnimationGraphic.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/AnimationRecord.h"
#include "data/ResourceLocator.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"

namespace veskan {

int AnimationGraphic::FrameCount() const {
  return animation_ ? static_cast<int>(animation_->Frames.Count()) : 0;
}

// Follows large_, which LoadGraphic sets, so the size is right for a new record only after that
// call.
int AnimationGraphic::CellSize() const { return large_ ? kLargeCellSize : kCellSize; }

// Emptying GraphicName makes the next load of a named picture read the file again, even if it is
// the same one. locator_ and large_ are kept.
void AnimationGraphic::Clear() {
  GraphicName.clear();
  Mirrored = 0;
  NormalSheet.Clear();
  MirroredSheet.Clear();
  animation_ = nullptr;
  TargetFlashes.clear();
  ScreenFlashes.clear();
  Shakes.clear();
}

// The tables are emptied before the null check, so a null record or skipTimings leaves them empty
// and the lookups answer with no flash and no shake. A null record leaves the sheets and
// GraphicName alone, so a following animation with the same picture needs no reload.
void AnimationGraphic::SetAnimation(const AnimationRecord* record, bool mirrored, bool skipTimings) {
  animation_ = record;
  Mirrored = mirrored ? 1 : 0;
  TargetFlashes.clear();
  ScreenFlashes.clear();
  Shakes.clear();
  if (!record) return;
  LoadGraphic(record->Graphic, record->LargeCells);
  if (!skipTimings) BuildTables();
}

void AnimationGraphic::LoadGraphic(const std::string& name, bool large) {
  // The folder depends on large, so it is part of the key. The key is stored before the load is
  // tried, so a picture that failed is not tried again until the name or size changes or Clear
  // runs.
  if (name == GraphicName && large == large_) return;
  GraphicName = name;
  large_ = large;
  NormalSheet.Clear();
  MirroredSheet.Clear();
  if (!locator_ || name.empty()) return;
  const std::string_view folder = large ? "Battle2" : "Battle";
  const std::optional<std::string> path = locator_->FindResourceFile(name, folder, kPictureExtensions);
  if (!path) {
    Log::WarnOnce(std::string(folder) + "/" + name, std::string(folder) + "/" + name + ": picture not found");
    return;
  }
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    for (Sheet* sheet : {&NormalSheet, &MirroredSheet}) {
      sheet->AutoSize = true;
      sheet->LoadFromBitmap(bitmap);
      sheet->Transparent = true;
      sheet->UpdateColorTable();
    }
  } catch (const GameError& e) {
    // The animation plays without its picture, as for a missing one; --strict makes it an error.
    Log::Lenient(std::string(folder) + "/" + name, *path + ": " + e.what());
    NormalSheet.Clear();
    MirroredSheet.Clear();
    return;
  }
  // Column blocks in reverse order, then the whole sheet mirrored: each cell ends up mirrored
  // where it stands.
  const int size = CellSize();
  MirroredSheet.Transparent = false;
  // With 96-pixel cells, i = 1 copies source column 3 (288 to 384) to column 1; mirroring a
  // 480-pixel sheet then brings it back to column 3 with its pixels reversed.
  for (int i = 0; i < kCellsPerRow; ++i)
    MirroredSheet.CopyFrom(
        size * i, 0, NormalSheet,
        {size * (kCellsPerRow - 1 - i), 0, size * (kCellsPerRow - i), NormalSheet.Height()});
  MirroredSheet.MirrorHorizontal();
  MirroredSheet.Transparent = true;
}

void AnimationGraphic::BuildTables() {
  const int size = FrameCount() + kTableSlack;
  TargetFlashes.assign(static_cast<size_t>(size), {});
  ScreenFlashes.assign(static_cast<size_t>(size), {});
  Shakes.assign(static_cast<size_t>(size), shNone);
  for (const AnimationTimingRecord& t : animation_->Timings) {
    const int f = t.Frame;
    // Entry f - 1 is the timing's own frame, and the five after it carry the fade.
    for (int j = f - 1; j <= f + 4; ++j) {
      // A timing at frame 0 or below (bad data) would reach before the first frame.
      if (j < 0 || j >= size) continue;
      const size_t at = static_cast<size_t>(j);
      // The factor falls from 7/6 to 2/6 in integer arithmetic: a level of 31 gives 36, capped to
      // 31, then 31, 25, 20, 15 and 10.
      const AnimationFlash flash{t.FlashRed, t.FlashGreen, t.FlashBlue,
                                 std::min(kMaxFlashLevel, t.FlashLevel * (f - j + 6) / 6)};
      // Timings are written in list order, so where two overlap the later one replaces the entry
      // instead of adding to it. The shake is written whatever the scope, even when it is 0.
      if (t.FlashScope == 1) TargetFlashes[at] = flash;
      if (t.FlashScope == 2) ScreenFlashes[at] = flash;
      Shakes[at] = static_cast<uint16_t>(std::clamp(t.Shake, 0, 2));
    }
  }
}

// A frame outside the table, or an empty table, gives a zero flash, so callers need no range check
// of their own.
AnimationFlash AnimationGraphic::Entry(const std::vector<AnimationFlash>& table, int frame) {
  return frame >= 0 && static_cast<size_t>(frame) < table.size() ? table[static_cast<size_t>(frame)]
                                                                 : AnimationFlash{};
}

uint16_t AnimationGraphic::Shake(int frame) const {
  return frame >= 0 && static_cast<size_t>(frame) < Shakes.size() ? Shakes[static_cast<size_t>(frame)]
                                                                  : uint16_t{shNone};
}

int AnimationGraphic::ShortDuration() const {
  if (!animation_ || animation_->Timings.Count() == 0) return 0;
  // Last means last in list order, which need not be the highest frame number.
  const AnimationTimingRecord& last =
      *animation_->Timings.ItemAt(static_cast<int64_t>(animation_->Timings.Count()) - 1);
  return std::min(20, last.Frame);
}

void AnimationGraphic::PlaySounds(int frame, const std::function<void(const SoundRecord&)>& play) const {
  if (!animation_) return;
  for (const AnimationTimingRecord& t : animation_->Timings)
    if (t.Frame == frame + 1 && t.Sound.Name != "(OFF)") play(t.Sound);
}

void AnimationGraphic::DrawFrame(ScreenBoard& board, int x, int frame, int y) {
  // The test for a negative frame comes before the cast, which would otherwise turn it into a huge
  // index, and the whole check guards ItemAt below.
  if (!animation_ || frame < 0 || static_cast<size_t>(frame) >= animation_->Frames.Count()) return;
  for (const AnimationCellRecord& cell : animation_->Frames.ItemAt(frame)->Cells)
    if (cell.Visible) DrawCell(board, x, y, frame, cell, true, nullptr);
}

void AnimationGraphic::DrawFrameFlashing(ScreenBoard& board, int x, int y, int frame, int red, int green,
                                         int blue, int level) {
  if (!animation_ || frame < 0 || static_cast<size_t>(frame) >= animation_->Frames.Count()) return;
  // One flash serves the whole frame; DrawCell reads it through the pointer during the call, so a
  // local is enough.
  const AnimationFlash flash{red, green, blue, level};
  for (const AnimationCellRecord& cell : animation_->Frames.ItemAt(frame)->Cells)
    if (cell.Visible) DrawCell(board, x, y, frame, cell, true, &flash);
}

void AnimationGraphic::DrawCell(ScreenBoard& board, int x, int y, int frame, const AnimationCellRecord& cell,
                                bool useScreenFlash, const AnimationFlash* flash) {
  Sheet& sheet = Mirrored ? MirroredSheet : NormalSheet;
  if (sheet.Width() == 0) return;
  const int size = CellSize();
  // Mirroring flips the cell's offset around the anchor as well as its picture: with x = 160 and
  // cell.X = 30 the cell lands at 130 instead of 190.
  const int cx = Mirrored ? x - cell.X : x + cell.X;
  const int cy = y + cell.Y;
  // A negative pattern draws cell 0. Pattern 7 with 96-pixel cells is column 2, row 1, so the
  // source runs from (192, 96) to (288, 192).
  const int pattern = std::max(cell.Pattern, 0);
  const Rect source{size * (pattern % kCellsPerRow), size * (pattern / kCellsPerRow),
                    size * (pattern % kCellsPerRow) + size, size * (pattern / kCellsPerRow) + size};
  // When the tables were skipped, ScreenFlashes is empty and the other branch resets the screen
  // colour that an earlier draw may have left on the sheet.
  if (useScreenFlash && frame >= 0 && static_cast<size_t>(frame) < ScreenFlashes.size()) {
    const AnimationFlash& f = ScreenFlashes[static_cast<size_t>(frame)];
    sheet.ScreenColor.SetAll(100, 100, 100, 100, f.Red, f.Green, f.Blue, f.Level, false);
  } else {
    sheet.ScreenColor.Reset(false);
  }
  if (flash)
    sheet.ObjectColor.SetAll(cell.Red, cell.Green, cell.Blue, cell.Saturation, flash->Red, flash->Green,
                             flash->Blue, flash->Level, true);
  else
    sheet.ObjectColor.SetAll(cell.Red, cell.Green, cell.Blue, cell.Saturation, 0, 0, 0, 0, true);
  // Transparency 0 gives 255, 50 gives 127 and 100 gives 0; the clamp covers records outside that
  // range. Cells share the sheet, so its colours and opacity must be set before the draw below.
  sheet.Opacity = std::clamp((100 - cell.Transparency) * 255 / 100, 0, 255);
  board.DrawZoomed(cx, cy, cell.Zoom / 100.0, size / 2, size / 2, source, sheet);
}

}  // namespace veskan
