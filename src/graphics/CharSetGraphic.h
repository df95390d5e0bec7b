#pragma once
// Character sets: the walking sprites of the map (party, vehicles, events) and the shop's hero
// sprites, cached by file name for the whole game, and one frame of one character drawn with
// bush depth, fading, greying and the colour effects. Also the face-set layout.
#include <memory>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "graphics/Sheet.h"

namespace veskan {

class ScreenBoard;
class ResourceLocator;
struct DecodedImage;

class CharSetGraphic {
 public:
  static constexpr int kSheetWidth = 288;
  static constexpr int kSheetHeight = 256;
  static constexpr int kFrameWidth = 24;
  static constexpr int kFrameHeight = 32;
  // A purge never shrinks the cache below this many sets: walking between a few maps then
  // reloads nothing.
  static constexpr size_t kKeptSets = 20;

  // Without a locator nothing loads from files (LoadBitmap still works).
  void SetLocator(const ResourceLocator* locator) { locator_ = locator; }

  // The index of the set `name`, loading it when it is not cached yet. A missing file is a
  // warning and leaves a clear sheet; an unreadable one raises the loader's error when asked.
  int Request(const std::string& name, bool raiseErrors);
  // Adds (or replaces) the set `name` from an image in memory: tests, tools, the benchmark.
  int LoadBitmap(const std::string& name, const DecodedImage& bitmap);
  int IndexOf(const std::string& name) const;
  Sheet& SheetAt(int index) { return *Sheets[static_cast<size_t>(index)]; }
  int Count() const { return static_cast<int>(Names.size()); }

  void ClearUse();
  void Purge();
  void Clear();

  // The frame's source rectangle on its sheet.
  static Rect FrameRect(int pattern, int direction, int character);
  // (x, y) is the bottom centre of the 24 x 32 frame.
  void DrawCharacter(ScreenBoard& board, int x, int y, int bushDepth, int pattern, int direction,
                     int character, int setIndex);

  std::vector<std::string> Names;
  std::vector<std::unique_ptr<Sheet>> Sheets;
  std::vector<bool> InUse;
  bool Transparent = false;
  int FadeLevel = 0;
  bool Grey = false;

 private:
  const ResourceLocator* locator_ = nullptr;
};

// Face sets: 48 x 48 faces, four to a row.
inline Rect FaceRect(int index) {
  const int i = index < 0 ? 0 : index;
  return RectXYWH((i % 4) * 48, (i / 4) * 48, 48, 48);
}
// Loads face `index` of the face set `name` into a transparent 48 x 48 sheet, mirrored when the
// face looks the other way; no name (or no such file) leaves the sheet clear.
void LoadFaceSheet(Sheet& sheet, const ResourceLocator* locator, const std::string& name, int index,
                   bool mirrored);

}  // namespace veskan
