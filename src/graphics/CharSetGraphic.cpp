/*
 * Keeps a cache of character sheets and draws single walking frames from them; a separate function
 * loads a message face into a sheet owned by the caller. Names, Sheets and InUse are parallel
 * lists, and an entry's index is the handle that Request and LoadBitmap return and DrawCharacter
 * takes, so additions and removals must touch all three. ClearUse, then a Request for what is
 * still needed, then Purge drops sets no longer in use. Purge moves later entries down, so indices
 * obtained before it may no longer fit.
 */
#include "graphics/CharSetGraphic.h"

#include <exception>
#include <optional>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"

namespace veskan {
namespace {

// Stored names are code-page bytes: only ASCII letters fold.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Bytes above 127 are outside the folded range and must match exactly.
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int CharSetGraphic::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameName(Names[i], name)) return static_cast<int>(i);
  return -1;
}

int CharSetGraphic::Request(const std::string& name, bool raiseErrors) {
  // A known name returns at once, whether or not its load succeeded, so raiseErrors matters only
  // on the request that adds the entry.
  if (const int i = IndexOf(name); i >= 0) {
    InUse[static_cast<size_t>(i)] = true;
    return i;
  }
  Names.push_back(name);
  Sheets.push_back(std::make_unique<Sheet>(kSheetWidth, kSheetHeight));
  InUse.push_back(true);
  const int index = Count() - 1;
  // The entry stays even when the load fails, so a missing set is looked for once.
  const std::optional<std::string> path =
      locator_ ? locator_->FindResourceFile(name, kCharSetFolder) : std::nullopt;
  // A file that is not found raises nothing even with raiseErrors; the caller gets the index of a
  // sheet without a picture.
  if (!path) return index;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    SheetAt(index).LoadFromBitmap(bitmap);
  } catch (const std::exception& e) {
    // Clearing comes before the rethrow, so that no half-loaded picture stays in the entry, which
    // remains in the cache either way.
    SheetAt(index).Clear();
    if (raiseErrors) throw;
    Log::WarnOnce("charset:" + name, name + ": " + e.what());
  }
  return index;
}

// Unlike Request, this replaces the picture of a name that is already cached, and its index stays
// the same.
int CharSetGraphic::LoadBitmap(const std::string& name, const DecodedImage& bitmap) {
  int index = IndexOf(name);
  if (index < 0) {
    Names.push_back(name);
    Sheets.push_back(std::make_unique<Sheet>(kSheetWidth, kSheetHeight));
    InUse.push_back(true);
    index = Count() - 1;
  }
  SheetAt(index).Clear();
  SheetAt(index).LoadFromBitmap(bitmap);
  InUse[static_cast<size_t>(index)] = true;
  return index;
}

void CharSetGraphic::ClearUse() { InUse.assign(InUse.size(), false); }

void CharSetGraphic::Purge() {
  size_t i = 0;
  // The last entry is out of the loop's reach, so the newest set survives even when unused. Unused
  // sets go oldest first until kKeptSets are left. After an erase i stays put, because the next
  // entry has moved into its place.
  while (i + 1 < Names.size()) {
    if (InUse[i]) {
      ++i;
      continue;
    }
    if (Names.size() <= kKeptSets) break;
    Names.erase(Names.begin() + static_cast<std::ptrdiff_t>(i));
    Sheets.erase(Sheets.begin() + static_cast<std::ptrdiff_t>(i));
    InUse.erase(InUse.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CharSetGraphic::Clear() {
  Names.clear();
  Sheets.clear();
  InUse.clear();
  Transparent = false;
  FadeLevel = 0;
  Grey = false;
}

Rect CharSetGraphic::FrameRect(int pattern, int direction, int character) {
  // A four-step walk shows columns 0, 1, 2, 1.
  const int column = pattern == 3 ? 1 : pattern;
  // Characters stand four across in blocks of 72 by 128: character 5 starts at (72, 128). The
  // direction picks the row inside the block and the step picks the column.
  return RectXYWH((character % 4) * 72 + kFrameWidth * column,
                  (character / 4) * 128 + kFrameHeight * direction, kFrameWidth, kFrameHeight);
}

void CharSetGraphic::DrawCharacter(ScreenBoard& board, int x, int y, int bushDepth, int pattern,
                                   int direction, int character, int setIndex) {
  if (setIndex < 0 || setIndex >= Count()) return;
  // Out-of-range frame numbers from data would read another character's frames or nothing.
  if (pattern < 0 || pattern > 3 || direction < 0 || direction > 3 || character < 0 || character > 7) return;
  Sheet& sheet = SheetAt(setIndex);
  // Characters of one set share its sheet, so the drawing state is written on each call instead of
  // relying on what the last one left.
  sheet.Transparent = Transparent;
  sheet.ObjectColor.SetTone(100, 100, 100, Grey ? 0 : 100, true);
  // FadeLevel 3 gives 165, and 82 for the half-opaque part.
  const int opaque = 255 - 30 * FadeLevel;
  const int half = opaque / 2;
  const Rect frame = FrameRect(pattern, direction, character);
  // (x, y) is the bottom centre of the figure; dy is how far above y the part begins.
  auto part = [&](int top, int rows, int dy, int opacity) {
    sheet.Opacity = opacity;
    board.Draw(x - 12, y - dy, RectXYWH(frame.Left, frame.Top + top, kFrameWidth, rows), sheet);
  };
  switch (bushDepth) {
    case 0:
      part(0, 32, 32, opaque);
      break;
    case 1:
      // The 21 upper rows start at y - 32 and end at y - 11, where the 11 fainter rows take over,
      // so the parts meet without a gap or an overlap.
      part(0, 21, 32, opaque);
      part(21, 11, 11, half);
      break;
    case 2:
      part(0, 16, 32, opaque);
      part(16, 16, 16, half);
      break;
    case 3:
      part(0, 32, 32, half);
      break;
    default:
      break;
  }
}

void LoadFaceSheet(Sheet& sheet, const ResourceLocator* locator, const std::string& name, int index,
                   bool mirrored) {
  // Done ahead of the early returns, so a missing name, locator or file leaves a cleared sheet of
  // the right size instead of the previous face.
  sheet.SetSize(48, 48);
  sheet.Clear();
  sheet.Transparent = true;
  if (name.empty() || !locator) return;
  const std::optional<std::string> path = locator->FindResourceFile(name, kFaceSetFolder);
  if (!path) return;
  const Rect face = FaceRect(index);
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    sheet.LoadFromBitmap(bitmap, face.Left, face.Top);
  } catch (const std::exception& e) {
    // A message still shows without its face.
    sheet.Clear();
    Log::WarnOnce("faceset:" + name, name + ": " + e.what());
    return;
  }
  // Mirroring works on the loaded face, so it has to follow the load.
  if (mirrored) sheet.MirrorHorizontal();
}

}  // namespace veskan
