/*
 * Turns an animation record into two cell sheets and per-frame effect tables, then draws and
 * queries them by a frame number counted from 0. SetAnimation has to run first: it keeps a pointer
 * to the record, loads the image and spreads the timings over the tables. The draw calls pass a
 * frame's visible cells to DrawCell, which looks up the screen flash and sets colours and opacity
 * on the sheet just before drawing. The record must stay alive until it is replaced or cleared.
 */
#include "graphics/GR_Animation.h"

#include <algorithm>

#include "audio/LGD_System.h"
#include "data/LD_Animation.h"
#include "graphics/ImageLoader.h"
#include "graphics/VireonBitmap.h"
#include "graphics/VireonBoard.h"
#include "shell/Errors.h"
#include "shell/Log.h"
#include "shell/ResourceLocator.h"

namespace veskan {

int TLcfAnimationGraphic::FrameCount() const {
  return animation_ ? static_cast<int>(animation_->Frames.Count()) : 0;
}

int TLcfAnimationGraphic::CellSize() const { return large_ ? kLargeCellSize : kCellSize; }

void TLcfAnimationGraphic::Clear() {
  GraphicName.clear();
  Mirrored = 0;
  NormalSheet.Clear();
  MirroredSheet.Clear();
  animation_ = nullptr;
  TargetFlashes.clear();
  ScreenFlashes.clear();
  Shakes.clear();
}

// A null record empties the tables but leaves the sheets and GraphicName, so a later animation
// with the same image needs no reload. With skipTimings the flash and shake lookups give zeros,
// while PlaySounds still works, since it reads the record itself.
void TLcfAnimationGraphic::SetAnimation(const TLcfAnimationItem* record, bool mirrored, bool skipTimings) {
  animation_ = record;
  Mirrored = mirrored ? 1 : 0;
  TargetFlashes.clear();
  ScreenFlashes.clear();
  Shakes.clear();
  if (!record) return;
  LoadGraphic(record->Graphic, record->LargeCells);
  if (!skipTimings) BuildTables();
}

void TLcfAnimationGraphic::LoadGraphic(const std::string& name, bool large) {
  // The name is stored before the load is tried, so a failed picture is not tried again while the
  // same name and cell size keep coming. For the same reason the locator has to be set beforehand.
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
    TVireonBitmap bitmap;
    LoadImageFile(bitmap, *path);
    for (TVireonSheet* sheet : {&NormalSheet, &MirroredSheet}) {
      sheet->AutoSize = true;
      sheet->LoadFromBitmap(bitmap);
      sheet->Transparent = true;
      sheet->UpdateColorTable();
    }
  } catch (const EVeskanError& e) {
    Log::Warn(*path + ": " + e.what());
    NormalSheet.Clear();
    MirroredSheet.Clear();
    return;
  }
  // Column blocks in reverse order, then the whole sheet mirrored: each cell ends up mirrored
  // where it stands.
  const int size = CellSize();
  MirroredSheet.Transparent = false;
  // Source column 0 goes to column 4, and the full flip brings it back to column 0 with its pixels
  // reversed, so a pattern number picks the same cell in both sheets. This relies on a sheet
  // exactly five cells wide.
  for (int i = 0; i < kCellsPerRow; ++i)
    MirroredSheet.CopyFrom(
        size * i, 0, NormalSheet,
        {size * (kCellsPerRow - 1 - i), 0, size * (kCellsPerRow - i), NormalSheet.Height()});
  MirroredSheet.MirrorHorizontal();
  MirroredSheet.Transparent = true;
}

void TLcfAnimationGraphic::BuildTables() {
  const int size = FrameCount() + kTableSlack;
  TargetFlashes.assign(static_cast<size_t>(size), {});
  ScreenFlashes.assign(static_cast<size_t>(size), {});
  Shakes.assign(static_cast<size_t>(size), shNone);
  for (const TLcfAnimationTimingItem& t : animation_->Timings) {
    const int f = t.Frame;
    // Timing frames count from 1 and table entries from 0, so f - 1 is the timing's own frame and
    // five frames of fade follow. A level of 12 gives 14, 12, 10, 8, 6 and 4; a level of 31 starts
    // at 36 and is cut to 31. Where timings overlap, the later one in the list replaces the entry.
    for (int j = f - 1; j <= f + 4; ++j) {
      // A timing at frame 0 or below (bad data) would reach before the first frame.
      if (j < 0 || j >= size) continue;
      const size_t at = static_cast<size_t>(j);
      const TAnimationFlash flash{t.FlashRed, t.FlashGreen, t.FlashBlue,
                                  std::min(kMaxFlashLevel, t.FlashLevel * (f - j + 6) / 6)};
      if (t.FlashScope == 1) TargetFlashes[at] = flash;
      if (t.FlashScope == 2) ScreenFlashes[at] = flash;
      // Written whatever the flash scope, so a later timing without shake clears an earlier shake
      // on the frames they share.
      Shakes[at] = static_cast<uint16_t>(std::clamp(t.Shake, 0, 2));
    }
  }
}

TAnimationFlash TLcfAnimationGraphic::Entry(const std::vector<TAnimationFlash>& table, int frame) {
  return frame >= 0 && static_cast<size_t>(frame) < table.size() ? table[static_cast<size_t>(frame)]
                                                                 : TAnimationFlash{};
}

uint16_t TLcfAnimationGraphic::Shake(int frame) const {
  return frame >= 0 && static_cast<size_t>(frame) < Shakes.size() ? Shakes[static_cast<size_t>(frame)]
                                                                  : uint16_t{shNone};
}

int TLcfAnimationGraphic::ShortDuration() const {
  if (!animation_ || animation_->Timings.Count() == 0) return 0;
  // Last in list order, which is the highest frame only if the timings are sorted.
  const TLcfAnimationTimingItem& last =
      *animation_->Timings.ItemAt(static_cast<int64_t>(animation_->Timings.Count()) - 1);
  return std::min(20, last.Frame);
}

void TLcfAnimationGraphic::PlaySounds(int frame, TLcfgSystem& system) const {
  if (!animation_) return;
  for (const TLcfAnimationTimingItem& t : animation_->Timings)
    if (t.Frame == frame + 1 && t.Sound.Name != "(OFF)") system.PlaySound(t.Sound);
}

// Here frame comes before y, in DrawFrameFlashing after it; both are ints, so swapped arguments
// still compile.
void TLcfAnimationGraphic::DrawFrame(TVireonBoard& board, int x, int frame, int y) {
  if (!animation_ || frame < 0 || static_cast<size_t>(frame) >= animation_->Frames.Count()) return;
  for (const TLcfAnimationCellItem& cell : animation_->Frames.ItemAt(frame)->Cells)
    if (cell.Visible) DrawCell(board, x, y, frame, cell, true, nullptr);
}

void TLcfAnimationGraphic::DrawFrameFlashing(TVireonBoard& board, int x, int y, int frame, int red, int green,
                                             int blue, int level) {
  if (!animation_ || frame < 0 || static_cast<size_t>(frame) >= animation_->Frames.Count()) return;
  const TAnimationFlash flash{red, green, blue, level};
  for (const TLcfAnimationCellItem& cell : animation_->Frames.ItemAt(frame)->Cells)
    if (cell.Visible) DrawCell(board, x, y, frame, cell, true, &flash);
}

void TLcfAnimationGraphic::DrawCell(TVireonBoard& board, int x, int y, int frame,
                                    const TLcfAnimationCellItem& cell, bool useScreenFlash,
                                    const TAnimationFlash* flash) {
  TVireonSheet& sheet = Mirrored ? MirroredSheet : NormalSheet;
  if (sheet.Width() == 0) return;
  const int size = CellSize();
  // Only the offset from the anchor is negated; the cell's pixels are already reversed in the
  // mirrored sheet.
  const int cx = Mirrored ? x - cell.X : x + cell.X;
  const int cy = y + cell.Y;
  const int pattern = std::max(cell.Pattern, 0);
  // With 96-pixel cells, pattern 7 is column 2, row 1: the source runs from (192, 96) to (288,
  // 192).
  const TRect source{size * (pattern % kCellsPerRow), size * (pattern / kCellsPerRow),
                     size * (pattern % kCellsPerRow) + size, size * (pattern / kCellsPerRow) + size};
  if (useScreenFlash && frame >= 0 && static_cast<size_t>(frame) < ScreenFlashes.size()) {
    const TAnimationFlash& f = ScreenFlashes[static_cast<size_t>(frame)];
    sheet.ScreenColor.SetAll(100, 100, 100, 100, f.Red, f.Green, f.Blue, f.Level, false);
  } else {
    sheet.ScreenColor.Reset(false);
  }
  if (flash)
    sheet.ObjectColor.SetAll(cell.Red, cell.Green, cell.Blue, cell.Saturation, flash->Red, flash->Green,
                             flash->Blue, flash->Level, true);
  else
    sheet.ObjectColor.SetAll(cell.Red, cell.Green, cell.Blue, cell.Saturation, 0, 0, 0, 0, true);
  // Transparency 0 gives 255, 50 gives 127 and 100 gives 0.
  sheet.Opacity = std::clamp((100 - cell.Transparency) * 255 / 100, 0, 255);
  board.DrawZoomed(cx, cy, cell.Zoom / 100.0, size / 2, size / 2, source, sheet);
}

}  // namespace veskan
