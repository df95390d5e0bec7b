#pragma once
// A battle animation as graphics: its cell image and a mirrored copy, per-frame tables of the
// target flash, the screen flash and the shake built from its timings, the drawing of a frame's
// cells and the sounds of a frame. Battle and the map drive one with a counter (TAnimationClock).
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/VireonSheet.h"

namespace veskan {

class TLcfAnimationItem;
class TLcfAnimationCellItem;
class TLcfgSystem;
class TResourceLocator;
class TVireonBoard;

struct TAnimationFlash {
  int32_t Red = 0, Green = 0, Blue = 0, Level = 0;
};

class TLcfAnimationGraphic {
 public:
  enum TShake : uint16_t { shNone = 0, shTarget = 1, shScreen = 2 };
  static constexpr int kCellSize = 96;
  static constexpr int kLargeCellSize = 128;
  static constexpr int kCellsPerRow = 5;
  static constexpr int kMaxFlashLevel = 31;
  // Entries past the last frame, so that a timing near the end keeps its fade.
  static constexpr int kTableSlack = 10;

  // The image is looked up here; without one the animation draws nothing.
  void SetLocator(const TResourceLocator* locator) { locator_ = locator; }
  // Stores the record (not owned) and the mirroring, loads the image and, unless skipTimings,
  // builds the tables. A missing image is one warning and draws nothing.
  void SetAnimation(const TLcfAnimationItem* record, bool mirrored, bool skipTimings);
  void Clear();

  const TLcfAnimationItem* Animation() const { return animation_; }
  int FrameCount() const;
  int CellSize() const;
  // Every visible cell of the frame, in list order, anchored at (x, y), with the frame's
  // screen flash.
  void DrawFrame(TVireonBoard& board, int x, int frame, int y);
  // Like DrawFrame with a flash of the given colour and level on every cell.
  void DrawFrameFlashing(TVireonBoard& board, int x, int y, int frame, int red, int green, int blue,
                         int level);
  // The sounds of the timings on this frame (timing frames count from 1).
  void PlaySounds(int frame, TLcfgSystem& system) const;
  TAnimationFlash TargetFlash(int frame) const { return Entry(TargetFlashes, frame); }
  TAnimationFlash ScreenFlash(int frame) const { return Entry(ScreenFlashes, frame); }
  uint16_t Shake(int frame) const;
  // 0 without timings, else min(20, the last timing's frame).
  int ShortDuration() const;

  std::string GraphicName;
  TVireonSheet NormalSheet;
  TVireonSheet MirroredSheet;
  std::vector<TAnimationFlash> TargetFlashes;
  std::vector<TAnimationFlash> ScreenFlashes;
  std::vector<uint16_t> Shakes;
  int32_t Mirrored = 0;

 private:
  void LoadGraphic(const std::string& name, bool large);
  void BuildTables();
  void DrawCell(TVireonBoard& board, int x, int y, int frame, const TLcfAnimationCellItem& cell,
                bool useScreenFlash, const TAnimationFlash* flash);
  static TAnimationFlash Entry(const std::vector<TAnimationFlash>& table, int frame);

  const TLcfAnimationItem* animation_ = nullptr;
  const TResourceLocator* locator_ = nullptr;
  bool large_ = false;
};

// The counter that plays an animation: one step per game frame, each animation frame shown for
// two steps, sounds on odd steps, done at twice the frame count.
struct TAnimationClock {
  int32_t Counter = 0;
  int32_t Frames = 0;
  bool Done() const { return Counter >= 2 * Frames; }
  int Frame() const { return Counter / 2; }
  bool SoundDue() const { return Counter % 2 == 1; }
};

}  // namespace veskan
