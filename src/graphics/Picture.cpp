/*
 * Shows, moves and draws script pictures, held in a list and found by id. Show and Move clamp a
 * copy of the incoming values and store them as current or target values. Update brings the
 * current values towards the targets, one step per call, and Draw turns them into tones, opacities
 * and a waving, rotated or zoomed board call. Whether a picture appears hangs on its top sheet,
 * which LoadImage fills from the named file. Sheets are not among the saved fields, so reading a
 * save clamps the fields and then loads the images again.
 */
#include "graphics/Picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"
#include "graphics/ScreenEffects.h"

namespace veskan {
namespace {

constexpr int32_t kMaxTone = 200;
// Far beyond the editor's ranges; only keeps hostile values inside integer drawing maths.
constexpr int32_t kMaxMagnification = 10000;
constexpr int32_t kMaxStrength = 10000;
// A position at this bound still fits the 32-bit int that Draw casts it to.
constexpr double kMaxPosition = 1e8;
constexpr int kWaverPeriod = 32;

// Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
// The value must be finite and in range, as the cast is undefined otherwise.
int64_t RoundToInt64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Needed before a clamp, because std::clamp hands a NaN back unchanged.
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// Maps 0..100 per cent transparency to 255..0: 0 gives 255, 100 gives 0, and 50 gives 127.5, which
// rounds to 128.
int32_t Opacity(double transparency) {
  const double t = std::clamp(Finite(transparency, 0), 0.0, 100.0);
  return static_cast<int32_t>(RoundToInt64(255 - t * 255 / 100));
}

// The whole turns of an angle are dropped (truncating, as the rotation's run-out expects), so
// that an endless rotation never loses precision.
double ReduceAngle(double angle) { return angle - 256 * std::trunc(angle / 256); }

// Limits what Show and Move were given. Strength may be negative, and an unknown effect becomes
// none instead of being refused.
void ClampValues(PictureValues& v) {
  v.X = std::clamp(Finite(v.X, 0), -kMaxPosition, kMaxPosition);
  v.Y = std::clamp(Finite(v.Y, 0), -kMaxPosition, kMaxPosition);
  v.Magnification = std::clamp(v.Magnification, 0, kMaxMagnification);
  v.TopTransparency = std::clamp(v.TopTransparency, 0, 100);
  v.BottomTransparency = std::clamp(v.BottomTransparency, 0, 100);
  for (int32_t* t : {&v.Red, &v.Green, &v.Blue, &v.Saturation}) *t = std::clamp(*t, 0, kMaxTone);
  if (v.Effect < Picture::kNoEffect || v.Effect > Picture::kWaver)
    v.Effect = Picture::kNoEffect;
  v.Strength = std::clamp(v.Strength, -kMaxStrength, kMaxStrength);
}

}  // namespace

// --- One picture

void Picture::Reset() {
  PictureName.clear();
  OriginX = OriginY = X = Y = 0;
  FixedToMap = false;
  Magnification = 100;
  TopTransparency = BottomTransparency = 0;
  UseTransparency = false;
  Red = Green = Blue = Saturation = 100;
  Effect = kNoEffect;
  EffectStrength = 0;
  TargetX = TargetY = 0;
  TargetMagnification = 100;
  TargetTopTransparency = TargetBottomTransparency = 0;
  TargetRed = TargetGreen = TargetBlue = TargetSaturation = 100;
  TargetStrength = 0;
  Frames = 0;
  Angle = 0;
  WaverPhase = 0;
  // With both sheets freed, Shown is false until an image is loaded again.
  TopSheet.FreeImage();
  BottomSheet.FreeImage();
}

// Ties chunk numbers and names to fields, so renumbering one would make older saves fill the wrong
// field. The defaults of 100 match those in Reset. Current values are bound as reals because a
// move leaves them between whole numbers.
void Picture::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  switch (id) {
    case 1: d.String("name", PictureName); break;
    case 2: d.Real("origin_x", OriginX); break;
    case 3: d.Real("origin_y", OriginY); break;
    case 4: d.Real("x", X); break;
    case 5: d.Real("y", Y); break;
    case 6: d.Boolean("fixed_to_map", FixedToMap); break;
    case 7: d.Real("magnification", Magnification, 100); break;
    case 8: d.Real("top_transparency", TopTransparency); break;
    case 9: d.Boolean("use_transparency", UseTransparency); break;
    case 11: d.Real("red", Red, 100); break;
    case 12: d.Real("green", Green, 100); break;
    case 13: d.Real("blue", Blue, 100); break;
    case 14: d.Real("saturation", Saturation, 100); break;
    case 15: d.Integer("effect", Effect); break;
    case 16: d.Real("effect_strength", EffectStrength); break;
    case 18: d.Real("bottom_transparency", BottomTransparency); break;
    case 31: d.Real("target_x", TargetX); break;
    case 32: d.Real("target_y", TargetY); break;
    case 33: d.Integer("target_magnification", TargetMagnification, 100); break;
    case 34: d.Integer("target_top_transparency", TargetTopTransparency); break;
    case 35: d.Integer("target_bottom_transparency", TargetBottomTransparency); break;
    case 41: d.Integer("target_red", TargetRed, 100); break;
    case 42: d.Integer("target_green", TargetGreen, 100); break;
    case 43: d.Integer("target_blue", TargetBlue, 100); break;
    case 44: d.Integer("target_saturation", TargetSaturation, 100); break;
    case 46: d.Integer("target_strength", TargetStrength); break;
    case 51: d.Integer("frames", Frames); break;
    case 52: d.Real("angle", Angle); break;
    case 53: d.Integer("waver_phase", WaverPhase); break;
    default: break;
  }
}

int32_t Picture::TopOpacity() const { return Opacity(TopTransparency); }
int32_t Picture::BottomOpacity() const { return Opacity(BottomTransparency); }

// Has to run before a loaded picture is updated or drawn, since both rely on finite, bounded
// values. The targets need it too, or Update would carry the current values out of range again.
void Picture::ClampFields() {
  for (double* p : {&OriginX, &OriginY, &X, &Y, &TargetX, &TargetY})
    *p = std::clamp(Finite(*p, 0), -kMaxPosition, kMaxPosition);
  Magnification = std::clamp(Finite(Magnification, 100), 0.0, double{kMaxMagnification});
  TopTransparency = std::clamp(Finite(TopTransparency, 0), 0.0, 100.0);
  BottomTransparency = std::clamp(Finite(BottomTransparency, 0), 0.0, 100.0);
  for (double* t : {&Red, &Green, &Blue, &Saturation}) *t = std::clamp(Finite(*t, 100), 0.0, double{kMaxTone});
  if (Effect < kNoEffect || Effect > kWaver) Effect = kNoEffect;
  EffectStrength = std::clamp(Finite(EffectStrength, 0), double{-kMaxStrength}, double{kMaxStrength});
  TargetMagnification = std::clamp(TargetMagnification, 0, kMaxMagnification);
  TargetTopTransparency = std::clamp(TargetTopTransparency, 0, 100);
  TargetBottomTransparency = std::clamp(TargetBottomTransparency, 0, 100);
  for (int32_t* t : {&TargetRed, &TargetGreen, &TargetBlue, &TargetSaturation}) *t = std::clamp(*t, 0, kMaxTone);
  TargetStrength = std::clamp(TargetStrength, -kMaxStrength, kMaxStrength);
  Frames = std::max(Frames, 0);
  // The sign survives the reduction: -300 becomes -44, not 212.
  Angle = ReduceAngle(Finite(Angle, 0));
  // Also brings a negative phase into 0..255, so -8 becomes 248.
  WaverPhase &= 255;
}

// Frees the old sheets first, so every early return leaves the picture not shown instead of
// showing the previous image.
void Picture::LoadImage(const ResourceLocator* locator, PictureImageCache* cache) {
  TopSheet.FreeImage();
  BottomSheet.FreeImage();
  if (PictureName.empty() || !locator) return;
  if (cache) {
    if (const DecodedImage* image = cache->Find(*locator, PictureName)) LoadBitmap(*image);
    return;
  }
  const std::optional<std::string> path = locator->FindResourceFile(PictureName, kPictureFolder);
  if (!path) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    LoadBitmap(bitmap);
  } catch (const std::exception& e) {
    // The exception may come after one sheet was filled, so both are emptied to keep half a
    // picture from showing.
    TopSheet.FreeImage();
    BottomSheet.FreeImage();
    Log::Lenient("picture:" + PictureName, "picture \"" + *path + "\": " + e.what());
  }
}

void Picture::LoadBitmap(const DecodedImage& bitmap) {
  TopSheet.AutoSize = BottomSheet.AutoSize = true;
  TopSheet.Transparent = BottomSheet.Transparent = UseTransparency;
  if (!UseTransparency) {
    TopSheet.LoadFromBitmap(bitmap);
    // Only a picture whose halves have their own transparency draws the second sheet.
    BottomSheet.FreeImage();
    return;
  }
  // An odd height gives the extra row to the bottom half: 5 rows split at row 2. A negative height
  // counts as 0 here.
  const int half = std::max(bitmap.Height, 0) / 2;
  TopSheet.LoadRowsFromBitmap(bitmap, 0, half);
  BottomSheet.LoadRowsFromBitmap(bitmap, half, bitmap.Height);
}

// Moves each value by 1/n of the distance left, which makes an even glide. With Frames at 4, X
// going from 0 to 100 takes a quarter, a third, a half and then all of the rest: 25, 50, 75, 100.
// At Frames 0, n is 1 and the values are set to their targets on every call, so a change to X
// without TargetX would not last.
void Picture::Update() {
  if (Frames > 0) --Frames;
  const double n = Frames + 1;
  X += (TargetX - X) / n;
  Y += (TargetY - Y) / n;
  Magnification += (TargetMagnification - Magnification) / n;
  TopTransparency += (TargetTopTransparency - TopTransparency) / n;
  BottomTransparency += (TargetBottomTransparency - BottomTransparency) / n;
  Red += (TargetRed - Red) / n;
  Green += (TargetGreen - Green) / n;
  Blue += (TargetBlue - Blue) / n;
  Saturation += (TargetSaturation - Saturation) / n;
  switch (Effect) {
    case kNoEffect: {
      // A rotation switched off turns on until it is upright again.
      const auto t = static_cast<int32_t>(EffectStrength);
      // Strengths below 1 stop here, which also keeps the division below from dividing by zero.
      if (t <= 0) break;
      // Roughly the frames one full turn takes. While more than that remain, the picture keeps
      // turning; after that, the first step to reach 256 sets it upright. At strength 10, r is 25,
      // so with 20 frames left an angle of 250 steps to 260 and becomes 0, and the next call
      // leaves it there.
      const int32_t r = 256 / t;
      if (r < Frames || Angle > 0) {
        Angle = ReduceAngle(Angle) + EffectStrength;
        if (r >= Frames && Angle >= 256) Angle = 0;
      }
      break;
    }
    case kRotation:
      EffectStrength += (TargetStrength - EffectStrength) / n;
      Angle = ReduceAngle(Angle) + EffectStrength;
      break;
    case kWaver:
      EffectStrength += (TargetStrength - EffectStrength) / n;
      // Only the phase modulo 256 is ever drawn.
      WaverPhase = (WaverPhase + 8) & 255;
      break;
    default:
      break;
  }
}

void Picture::Draw(ScreenBoard& board, const ScreenEffects* screen) {
  if (!Shown()) return;
  const auto red = static_cast<int32_t>(RoundToInt64(Red)), green = static_cast<int32_t>(RoundToInt64(Green));
  const auto blue = static_cast<int32_t>(RoundToInt64(Blue));
  const auto saturation = static_cast<int32_t>(RoundToInt64(Saturation));
  // The tone is set again at each draw because the current colours may have changed in Update.
  // With a screen, its flash is worked in as well.
  for (Sheet* sheet : {&TopSheet, &BottomSheet}) {
    if (screen)
      screen->ApplyFlashOnly(*sheet, red, green, blue, saturation);
    else
      sheet->ScreenColor.SetTone(red, green, blue, saturation, true);
  }
  TopSheet.Opacity = TopOpacity();
  BottomSheet.Opacity = BottomOpacity();
  const int shakeX = screen ? screen->ShakeX : 0, shakeY = screen ? screen->ShakeY : 0;
  // X and Y are the picture's centre; the screen's shake is added only for drawing and never
  // stored.
  const auto cx = static_cast<int>(RoundToInt64(X)) + shakeX, cy = static_cast<int>(RoundToInt64(Y)) + shakeY;
  const int halfW = TopSheet.Width() / 2, halfH = TopSheet.Height() / 2;
  const double zoom = Magnification / 100;
  // The mask wraps both ends into one turn: -64 becomes 192, and 255.6 rounds to 256 and becomes
  // 0.
  const auto angle = static_cast<uint8_t>(RoundToInt64(Angle) & 255);
  const Rect bounds = TopSheet.GetBounds();
  // Both sheets use the top sheet's bounds and centre, so the two halves meet only when the sheets
  // have the same size.
  auto drawSheet = [&](Sheet& sheet) {
    if (Effect == kWaver) {
      const auto amplitude = static_cast<int>(RoundToInt64(EffectStrength * 4));
      board.DrawWaver(cx, cy, zoom, WaverPhase & 255, kWaverPeriod, amplitude, halfH, halfW, bounds, sheet);
    } else if (Effect == kRotation || angle != 0) {
      board.DrawRotated(cx, cy, zoom, angle, halfH, halfW, bounds, sheet);
    } else {
      board.DrawZoomed(cx, cy, zoom, halfH, halfW, bounds, sheet);
    }
  };
  drawSheet(TopSheet);
  if (UseTransparency) drawSheet(BottomSheet);
}

// --- The list

void Pictures::Reset() {
  Clear();
  ResetToCount(kBaseCount);
}

void Pictures::ReadFromStream(CatalogReader& in) {
  // Starts from the base list, so nothing shown before the load carries over.
  Reset();
  Catalog::ReadFromStream(in);
  for (Picture& p : *this) {
    if (!ValidId(p.Id)) {
      // The item stays in the list but loses its sheets; UpdateAll and DrawAll skip it by its id.
      p.Reset();
      continue;
    }
    // Clamping comes before loading, so that UseTransparency and the name are used along with
    // values already in range.
    p.ClampFields();
    p.LoadImage(locator_, &images_);
  }
  // The first pictures always exist; the ones read stay as they are.
  for (int32_t id = 1; id <= kBaseCount; ++id) FindOrCreate(id);
}

Picture* Pictures::Item(int64_t id) {
  // Checked at 64 bits before the cast, which would otherwise turn 4294967297 into id 1.
  if (!ValidId(id)) return nullptr;
  return &FindOrCreate(static_cast<int32_t>(id));
}

const Picture* Pictures::Find(int64_t id) const { return ValidId(id) ? FindById(id) : nullptr; }

// Current and target values are set alike and Frames to 0, so Update leaves the picture in place
// until a Move.
void Pictures::Show(int32_t id, const std::string& name, const PictureValues& values, bool fixedToMap,
                        bool useTransparency) {
  Picture* p = Item(id);
  if (!p) return;
  PictureValues v = values;
  ClampValues(v);
  p->PictureName = name;
  p->OriginX = p->X = p->TargetX = v.X;
  p->OriginY = p->Y = p->TargetY = v.Y;
  p->FixedToMap = fixedToMap;
  p->Magnification = p->TargetMagnification = v.Magnification;
  p->TopTransparency = p->TargetTopTransparency = v.TopTransparency;
  p->BottomTransparency = p->TargetBottomTransparency = v.BottomTransparency;
  p->UseTransparency = useTransparency;
  p->Red = p->TargetRed = v.Red;
  p->Green = p->TargetGreen = v.Green;
  p->Blue = p->TargetBlue = v.Blue;
  p->Saturation = p->TargetSaturation = v.Saturation;
  p->Effect = v.Effect;
  // Zero strength without an effect keeps Update from starting a rotation's run-out.
  p->EffectStrength = p->TargetStrength = v.Effect == Picture::kNoEffect ? 0 : v.Strength;
  p->Frames = 0;
  p->Angle = 0;
  p->WaverPhase = 0;
  // Comes last because loading reads the name and UseTransparency set above.
  p->LoadImage(locator_, &images_);
}

// Sets new targets and leaves the name, image and map binding alone. An unused id gets an item,
// but with no image it stays undrawn.
void Pictures::Move(int32_t id, const PictureValues& values, int32_t frames) {
  Picture* p = Item(id);
  if (!p) return;
  PictureValues v = values;
  ClampValues(v);
  if (p->FixedToMap) {
    // The map may have scrolled since the picture was placed: the move keeps that offset.
    const double offsetX = p->TargetX - p->X, offsetY = p->TargetY - p->Y;
    p->OriginX = p->X;
    p->OriginY = p->Y;
    p->TargetX = v.X + offsetX;
    p->TargetY = v.Y + offsetY;
  } else {
    p->TargetX = v.X;
    p->TargetY = v.Y;
  }
  p->TargetMagnification = v.Magnification;
  p->TargetTopTransparency = v.TopTransparency;
  p->TargetBottomTransparency = v.BottomTransparency;
  p->TargetRed = v.Red;
  p->TargetGreen = v.Green;
  p->TargetBlue = v.Blue;
  p->TargetSaturation = v.Saturation;
  const int32_t current = p->Effect, wanted = v.Effect;
  // Effect changes follow the pair of old and new. The same effect glides to its new strength,
  // while a different one starts at once at full strength. A fading waver is still kWaver, so
  // asking for a waver again simply raises its target.
  if (wanted == current && wanted != Picture::kNoEffect) {
    p->TargetStrength = v.Strength;
  } else if (current == Picture::kWaver && wanted == Picture::kNoEffect) {
    p->TargetStrength = 0;  // the waver calms down over the move
  } else if (current == Picture::kRotation && wanted == Picture::kNoEffect) {
    p->Effect = Picture::kNoEffect;  // the rotation runs out in Update
  } else if (wanted != Picture::kNoEffect) {
    p->Effect = wanted;
    p->EffectStrength = p->TargetStrength = v.Strength;
  }
  // Zero and negative counts make the move arrive at the next Update, as 1 does.
  p->Frames = std::max(frames, 0);
}

void Pictures::Erase(int32_t id) {
  if (!ValidId(id)) return;
  // Erasing a picture never shown needs no new item.
  if (Picture* p = FindById(id)) {
    // The name goes too, or a saved and reloaded list would load the image again. Position and
    // other values stay in the item.
    p->PictureName.clear();
    p->TopSheet.FreeImage();
    p->BottomSheet.FreeImage();
  }
}

void Pictures::EraseAll() {
  for (Picture& p : *this) {
    p.PictureName.clear();
    p.TopSheet.FreeImage();
    p.BottomSheet.FreeImage();
  }
}

// Pictures without an image advance as well, so their moves finish on time.
void Pictures::UpdateAll() {
  for (Picture& p : *this)
    if (ValidId(p.Id)) p.Update();
}

void Pictures::DrawAll(ScreenBoard& board) {
  for (Picture& p : *this)
    if (ValidId(p.Id)) p.Draw(board, screen_);
}

void Pictures::ShiftFixed(double dx, double dy) {
  for (Picture& p : *this) {
    if (!p.FixedToMap) continue;
    // Current, target and origin shift together; moving X alone would be undone by Update, which
    // pulls it back to TargetX. ScrollRight(8) arrives here as dx = -0.5, and the fraction is
    // kept.
    p.X += dx, p.TargetX += dx, p.OriginX += dx;
    p.Y += dy, p.TargetY += dy, p.OriginY += dy;
  }
}

}  // namespace veskan
