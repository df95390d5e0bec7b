#pragma once
// A battle animation as graphics: its cell image and a mirrored copy, per-frame tables of the
// target flash, the screen flash and the shake built from its timings, the drawing of a frame's
// cells and the sounds of a frame. Battle and the map drive one with a counter (AnimationClock).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/Sheet.h"

namespace veskan {

class AnimationRecord;
class AnimationCellRecord;
class SoundRecord;
class ResourceLocator;
class ScreenBoard;

struct AnimationFlash {
  int32_t Red = 0, Green = 0, Blue = 0, Level = 0;
};

class AnimationGraphic {
 public:
  enum Shake : uint16_t { shNone = 0, shTarget = 1, shScreen = 2 };
  static constexpr int kCellSize = 96;
  static constexpr int kLargeCellSize = 128;
  static constexpr int kCellsPerRow = 5;
  static constexpr int kMaxFlashLevel = 31;
  // Entries past the last frame, so that a timing near the end keeps its fade.
  static constexpr int kTableSlack = 10;

  // The image is looked up here; without one the animation draws nothing.
  void SetLocator(const ResourceLocator* locator) { locator_ = locator; }
  // Stores the record (not owned) and the mirroring, loads the image and, unless skipTimings,
  // builds the tables. A missing image is one warning and draws nothing.
  void SetAnimation(const AnimationRecord* record, bool mirrored, bool skipTimings);
  void Clear();

  const AnimationRecord* Animation() const { return animation_; }
  int FrameCount() const;
  int CellSize() const;
  // Every visible cell of the frame, in list order, anchored at (x, y), with the frame's
  // screen flash.
  void DrawFrame(ScreenBoard& board, int x, int frame, int y);
  // Like DrawFrame with a flash of the given colour and level on every cell.
  void DrawFrameFlashing(ScreenBoard& board, int x, int y, int frame, int red, int green, int blue,
                         int level);
  // Hands `play` the sounds of the timings on this frame (timing frames count from 1), in
  // timing order; the caller plays them through the game's sound settings.
  void PlaySounds(int frame, const std::function<void(const SoundRecord&)>& play) const;
  AnimationFlash TargetFlash(int frame) const { return Entry(TargetFlashes, frame); }
  AnimationFlash ScreenFlash(int frame) const { return Entry(ScreenFlashes, frame); }
  uint16_t Shake(int frame) const;
  // 0 without timings, else min(20, the last timing's frame).
  int ShortDuration() const;

  std::string GraphicName;
  Sheet NormalSheet;
  Sheet MirroredSheet;
  std::vector<AnimationFlash> TargetFlashes;
  std::vector<AnimationFlash> ScreenFlashes;
  std::vector<uint16_t> Shakes;
  int32_t Mirrored = 0;

 private:
  void LoadGraphic(const std::string& name, bool large);
  void BuildTables();
  void DrawCell(ScreenBoard& board, int x, int y, int frame, const AnimationCellRecord& cell,
                bool useScreenFlash, const AnimationFlash* flash);
  static AnimationFlash Entry(const std::vector<AnimationFlash>& table, int frame);

  const AnimationRecord* animation_ = nullptr;
  const ResourceLocator* locator_ = nullptr;
  bool large_ = false;
};

// The counter that plays an animation: one step per game frame, each animation frame shown for
// two steps, sounds on odd steps, done at twice the frame count.
struct AnimationClock {
  int32_t Counter = 0;
  int32_t Frames = 0;
  bool Done() const { return Counter >= 2 * Frames; }
  int Frame() const { return Counter / 2; }
  bool SoundDue() const { return Counter % 2 == 1; }
};

}  // namespace veskan
