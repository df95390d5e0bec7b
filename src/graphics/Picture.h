#pragma once
// Pictures shown by event scripts over the map or the battle: images placed by their centre with
// magnification, transparency (the two halves apart), a tone and a rotation or waver, all of
// which move to new values over a number of frames. Ids 1..1000; the first 50 always exist and
// the others are made when first used. The image cache has a header of its own, included here.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "graphics/PictureImageCache.h"
#include "graphics/Sheet.h"

namespace veskan {

class ScreenEffects;
class ResourceLocator;
class ScreenBoard;
struct DecodedImage;

// What Show and Move take; ids and names come apart.
struct PictureValues {
  double X = 0, Y = 0;
  int32_t Magnification = 100;
  int32_t TopTransparency = 0, BottomTransparency = 0;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = 0;
  int32_t Strength = 0;
};

class Picture : public CatalogItem {
 public:
  enum : int32_t { kNoEffect = 0, kRotation = 1, kWaver = 2 };

  std::string PictureName;  // empty: not shown
  double OriginX = 0, OriginY = 0;
  double X = 0, Y = 0;
  bool FixedToMap = false;
  double Magnification = 100;
  double TopTransparency = 0, BottomTransparency = 0;
  bool UseTransparency = false;
  double Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = kNoEffect;
  double EffectStrength = 0;
  double TargetX = 0, TargetY = 0;
  int32_t TargetMagnification = 100;
  int32_t TargetTopTransparency = 0, TargetBottomTransparency = 0;
  int32_t TargetRed = 100, TargetGreen = 100, TargetBlue = 100, TargetSaturation = 100;
  int32_t TargetStrength = 0;
  int32_t Frames = 0;
  double Angle = 0;  // 256 per turn
  int32_t WaverPhase = 0;

  Sheet TopSheet, BottomSheet;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  bool Shown() const { return TopSheet.Width() > 0; }
  // The sheets' opacities for the current transparencies (0..255).
  int32_t TopOpacity() const;
  int32_t BottomOpacity() const;
  // Brings values read from a save into their ranges.
  void ClampFields();
  // Loads the named image into the sheets; a missing or broken file is a warning and shows
  // nothing.
  void LoadImage(const ResourceLocator* locator, PictureImageCache* cache = nullptr);
  // The sheets from a decoded image: with UseTransparency each keeps only its half, without
  // it the top sheet holds the whole picture and the bottom one stays empty.
  void LoadBitmap(const DecodedImage& bitmap);
  void Update();
  void Draw(ScreenBoard& board, const ScreenEffects* screen);
};

class Pictures : public Catalog<Picture> {
 public:
  static constexpr int32_t kMinId = 1;
  static constexpr int32_t kMaxId = 1000;
  // Always present, as a save written by the first runtimes expects.
  static constexpr int32_t kBaseCount = 50;

  Pictures() : Catalog("Event script referenced a picture that does not exist.") { Reset(); }

  void SetLocator(const ResourceLocator* locator) { locator_ = locator; }
  void SetScreen(const ScreenEffects* screen) { screen_ = screen; }

  void Reset();
  // A saved list: ids beyond the range are dropped, images are loaded again.
  void ReadFromStream(CatalogReader& in) override;

  static bool ValidId(int64_t id) { return id >= kMinId && id <= kMaxId; }
  // The picture with this id, made on first use; null outside 1..1000.
  Picture* Item(int64_t id);
  const Picture* Find(int64_t id) const;

  // Ids outside 1..1000 do nothing in all of these.
  void Show(int32_t id, const std::string& name, const PictureValues& v, bool fixedToMap, bool useTransparency);
  void Move(int32_t id, const PictureValues& v, int32_t frames);
  void Erase(int32_t id);
  void EraseAll();
  void UpdateAll();
  void DrawAll(ScreenBoard& board);

  // The map's view moved by d sixteenths of a pixel: map-fixed pictures keep to the map.
  void ScrollUp(int32_t d) { ShiftFixed(0, d / 16.0); }
  void ScrollDown(int32_t d) { ShiftFixed(0, -d / 16.0); }
  void ScrollLeft(int32_t d) { ShiftFixed(d / 16.0, 0); }
  void ScrollRight(int32_t d) { ShiftFixed(-d / 16.0, 0); }

 private:
  void ShiftFixed(double dx, double dy);

  const ResourceLocator* locator_ = nullptr;
  PictureImageCache images_;
  const ScreenEffects* screen_ = nullptr;
};

}  // namespace veskan
