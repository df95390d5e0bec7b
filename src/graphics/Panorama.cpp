#include "graphics/Panorama.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"

namespace veskan {
namespace {

// 2 to the power of |speed| thirty-seconds per frame; beyond 2^24 (half a million pixels a
// frame) every speed looks the same, and the bound keeps the sum in range.
int64_t AutoStep(int32_t speed) {
  int e = std::min(speed < 0 ? -static_cast<int64_t>(speed) : static_cast<int64_t>(speed), int64_t{24});
  int64_t step = int64_t{1} << e;
  return speed < 0 ? step : -step;
}

// The offset of a fixed panorama on one axis: its spare width spread over the map's extent, so
// that the picture's far edge shows exactly when the map's does.
int32_t FixedOffset(int32_t mapTiles, int32_t screenTiles, int32_t image, int32_t screenPixels, int32_t view,
                    bool follows) {
  // A map smaller than the screen has no extent to spread over.
  const int64_t extent = std::max<int64_t>(0, (int64_t{mapTiles} - screenTiles) * 16);
  const int64_t spare = std::max<int64_t>(0, int64_t{image} - screenPixels);
  const int64_t c = std::min(extent, spare);
  if (extent == 0 || !follows) return 0;
  const int64_t v = std::clamp<int64_t>(view, 0, extent * 16);
  return static_cast<int32_t>(c * v * 2 / extent);
}

}  // namespace

void Panorama::Configure(const std::string& name, bool enabled, int32_t mapHeight, int32_t mapWidth,
                         int32_t speedY, int32_t speedX, bool followsMap, bool transparent, bool loopY,
                         bool loopX, bool autoY, bool autoX, bool scrollY, bool scrollX) {
  ImageName = name;
  Enabled = enabled;
  MapHeight = mapHeight;
  MapWidth = mapWidth;
  SpeedY = speedY;
  SpeedX = speedX;
  FollowsMap = followsMap;
  Sheet.Transparent = transparent;
  LoopY = loopY;
  LoopX = loopX;
  AutoY = autoY;
  AutoX = autoX;
  ScrollY = scrollY;
  ScrollX = scrollX;
}

void Panorama::LoadImage() {
  if (!Enabled) {
    ImageWidth = ImageHeight = 0;
    Sheet.FreeImage();
    OffsetX = OffsetY = 0;
    return;
  }
  LoadFrom(kPanoramaFolder, ImageName);
}

void Panorama::LoadFrameImage(const std::string& name) {
  ImageName = name;
  LoadFrom(kFrameFolder, name);
}

void Panorama::LoadFrom(std::string_view folder, const std::string& name) {
  OffsetX = OffsetY = 0;
  std::optional<std::string> path;
  if (!name.empty() && locator_) path = locator_->FindResourceFile(name, folder);
  if (path) {
    try {
      DecodedImage bitmap;
      LoadImageFile(bitmap, *path);
      LoadBitmap(bitmap);
      return;
    } catch (const std::exception& e) {
      Log::Lenient("panorama:" + name, "panorama image \"" + *path + "\": " + e.what());
    }
  }
  // Nothing to show: no name, or a picture that is missing or broken.
  ImageWidth = ImageHeight = name.empty() ? 16 : 0;
  Sheet.SetSize(32, 32);
  Sheet.Clear();
  PlaceFixed();
}

void Panorama::LoadBitmap(const DecodedImage& bitmap) {
  ImageWidth = bitmap.Width;
  ImageHeight = bitmap.Height;
  Sheet.SetSize(ImageWidth + 16, ImageHeight + 16);
  Sheet.Clear();
  Sheet.LoadFromBitmap(bitmap);
  // A 16-pixel border repeating the left columns and the top rows, so that every 16 x 16 piece
  // that starts inside the picture reads without wrapping.
  const int w = ImageWidth, h = ImageHeight, sheetW = Sheet.Width();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = Sheet.ScanLine(y);
    for (int x = 0; x < 16 && x < w; ++x) row[w + x] = row[x];
  }
  for (int y = 0; y < 16 && y < h; ++y) std::copy_n(Sheet.ScanLine(y), sheetW, Sheet.ScanLine(h + y));
  OffsetX = OffsetY = 0;
  PlaceFixed();
}

void Panorama::PlaceFixed() {
  if (!ScrollX && !LoopX) OffsetX = FixedOffset(MapWidth, 20, ImageWidth, 320, viewX_, FollowsMap);
  if (!ScrollY && !LoopY) OffsetY = FixedOffset(MapHeight, 15, ImageHeight, 240, viewY_, FollowsMap);
}

void Panorama::WrapOffsets() {
  if (ImageWidth > 0) OffsetX = static_cast<int32_t>(FloorMod(OffsetX, int64_t{32} * ImageWidth));
  if (ImageHeight > 0) OffsetY = static_cast<int32_t>(FloorMod(OffsetY, int64_t{32} * ImageHeight));
}

void Panorama::Update() {
  if (ScrollX && AutoX && ImageWidth > 0)
    OffsetX = static_cast<int32_t>(FloorMod(OffsetX + AutoStep(SpeedX), int64_t{32} * ImageWidth));
  if (ScrollY && AutoY && ImageHeight > 0)
    OffsetY = static_cast<int32_t>(FloorMod(OffsetY + AutoStep(SpeedY), int64_t{32} * ImageHeight));
}

void Panorama::ViewMovedRight(int32_t d) {
  if (ScrollX) {
    OffsetX += d;
    WrapOffsets();
  } else {
    PlaceFixed();
  }
}

void Panorama::ViewMovedLeft(int32_t d) {
  if (ScrollX) {
    OffsetX -= d;
    WrapOffsets();
  } else {
    PlaceFixed();
  }
}

void Panorama::ViewMovedDown(int32_t d) {
  if (ScrollY) {
    OffsetY += d;
    WrapOffsets();
  } else {
    PlaceFixed();
  }
}

void Panorama::ViewMovedUp(int32_t d) {
  if (ScrollY) {
    OffsetY -= d;
    WrapOffsets();
  } else {
    PlaceFixed();
  }
}

bool Panorama::SourceOf(int x, int y, int shakeY, int shakeX, int& sx, int& sy) const {
  if (!Enabled || ImageWidth <= 0 || ImageHeight <= 0) return false;
  sx = static_cast<int>(FloorMod(FloorDiv(OffsetX, 32) + ImageWidth + x - shakeX, ImageWidth));
  sy = static_cast<int>(FloorMod(FloorDiv(OffsetY, 32) + ImageHeight + y - shakeY, ImageHeight));
  return true;
}

void Panorama::DrawCell(ScreenBoard& board, int x, int y, int shakeY, int shakeX) {
  int sx = 0, sy = 0;
  if (SourceOf(x, y, shakeY, shakeX, sx, sy)) board.Draw(x, y, RectXYWH(sx, sy, 16, 16), Sheet);
}

}  // namespace veskan
