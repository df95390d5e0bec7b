#pragma once
// The map's background picture: fixed, following the map at half speed or scrolling by itself,
// repeating in both directions, drawn cell by cell under transparent lower tiles.
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/Sheet.h"

namespace veskan {

class ScreenBoard;
class ResourceLocator;
struct DecodedImage;

class Panorama {
 public:
  void SetLocator(const ResourceLocator* locator) { locator_ = locator; }

  void Configure(const std::string& name, bool enabled, int32_t mapHeight, int32_t mapWidth, int32_t speedY,
                 int32_t speedX, bool followsMap, bool transparent, bool loopY, bool loopX, bool autoY,
                 bool autoX, bool scrollY, bool scrollX);
  // A missing or unreadable picture is a warning and shows nothing.
  void LoadImage();
  void LoadFrameImage(const std::string& name);
  // The picture itself (tests and tools).
  void LoadBitmap(const DecodedImage& bitmap);

  // The map's view, in sixteenths of a pixel, that a fixed panorama follows; the map sets it
  // before it reports a move.
  void SetView(int32_t viewX, int32_t viewY) {
    viewX_ = viewX;
    viewY_ = viewY;
  }
  void Update();
  void ViewMovedUp(int32_t d);
  void ViewMovedDown(int32_t d);
  void ViewMovedLeft(int32_t d);
  void ViewMovedRight(int32_t d);
  void DrawCell(ScreenBoard& board, int x, int y, int shakeY, int shakeX);
  // The source corner that DrawCell reads for board position (x, y); false when nothing shows.
  bool SourceOf(int x, int y, int shakeY, int shakeX, int& sx, int& sy) const;
  void PlaceFixed();

  int32_t OffsetX = 0, OffsetY = 0;
  veskan::Sheet Sheet;
  int32_t ImageWidth = 0, ImageHeight = 0;
  std::string ImageName;
  bool Enabled = false;
  bool ScrollX = false, ScrollY = false;
  bool AutoX = false, AutoY = false;
  bool LoopY = false, LoopX = false;
  bool FollowsMap = true;
  int32_t SpeedX = 0, SpeedY = 0;
  int32_t MapWidth = 20, MapHeight = 15;

 private:
  void LoadFrom(std::string_view folder, const std::string& name);
  void WrapOffsets();

  const ResourceLocator* locator_ = nullptr;
  int32_t viewX_ = 0, viewY_ = 0;
};

}  // namespace veskan
