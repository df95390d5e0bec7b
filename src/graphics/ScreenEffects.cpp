/*
 * Holds the state of the whole-screen effects, moves it on by one frame at a time and draws the
 * weather. The commands store clamped targets and frame counts, Update lowers the counts and moves
 * the current values, and drawing copies the rounded values into a sheet's screen colour. The fog
 * palette and opacities are derived from the weather kind and strength, so SetUpWeatherColors has
 * to run after either changes. The fog texture, the starting particles and the later particle
 * movement all draw from the same generator, so the order of those draws decides what a given seed
 * shows.
 */
#include "graphics/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "graphics/ScreenBoard.h"

namespace veskan {
namespace {

// Upper bound of every tone component; Reset puts them at 100, the middle of the range.
constexpr int kMaxTone = 200;
// Shake values from the editor stay below 10; this only keeps hostile data in integer range.
constexpr int32_t kMaxShakeValue = 1000;
// One particle field of 320 x 160 pixels in sixteenths of a pixel. Wrapping the pan at these sizes
// shifts the tiling by one whole tile, so no jump shows.
constexpr int32_t kPanWidth = 5120, kPanHeight = 2560;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

int32_t NonNegative(int32_t frames) { return std::max(frames, 0); }

// Rows 0 to 23 hold a slanted rain streak and rows 24 and 25 a 2 x 2 snowflake. DrawWeather cuts
// them out with fixed rectangles, so the layout here and the rectangles there must change
// together.
void FillParticleSheet(Sheet& sheet) {
  sheet.SetSize(6, 26);
  sheet.Clear();
  sheet.Transparent = true;
  sheet.SetPaletteEntry(1, 255, 255, 255);
  // The streak moves one column left every four rows, from column 5 at the top to column 0 in rows
  // 20 to 23.
  for (int r = 0; r < 24; ++r) sheet.ScanLine(r)[5 - r / 4] = 1;
  sheet.FillArea({0, 24, 2, 26}, 1);
  sheet.UpdateColorTable();
}

// The upper 16 x 16 pixels are a noise tile in palette entries 1 to 3. Below it stand four
// columns, two pixels high, in entries 4 to 7, which serve as the sand grains. The colours
// themselves come from SetUpWeatherColors.
void FillFogSheet(Sheet& sheet, Random& random) {
  sheet.SetSize(16, 18);
  sheet.Clear();
  sheet.Transparent = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>(random.Next(3) + 1);
  for (int y = 16; y < 18; ++y)
    for (int x = 0; x < 4; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>(4 + x);
  sheet.UpdateColorTable();
}

}  // namespace

// Reset comes last because it ends by writing the palette of the fog sheet, which has to be set up
// by then.
ScreenEffects::ScreenEffects(uint32_t seed) : random_(seed) {
  FillParticleSheet(particleSheet_);
  FillFogSheet(fogSheet_, random_);
  Reset();
}

// The generator is not started again, so a second Reset scatters the particles differently from
// the first.
void ScreenEffects::Reset() {
  for (int i = 0; i < 4; ++i) {
    ToneTarget[i] = 100;
    ToneCurrent[i] = 100;
  }
  ToneFrames = 0;
  FlashColor[0] = FlashColor[1] = FlashColor[2] = 0;
  FlashLevel = 0;
  FlashFrames = 0;
  FlashMode = kFlashOnce;
  flashRepeatLevel_ = 0;
  flashRepeatFrames_ = 0;
  ShakeStrength = ShakeSpeed = ShakeX = ShakeY = ShakeFrames = 0;
  ShakeMode = kShakeOnce;
  PanX = PanY = 0;
  AnimationId = AnimationTarget = AnimationCounter = 0;
  AnimationPlaying = AnimationGlobal = false;
  Weather = kWeatherNone;
  WeatherStrength = 0;
  FogDrift1 = FogDrift2 = 0;
  for (Particle& p : Particles) {
    p = Particle{};
    // Different lives keep the particles from ending all at once. A life above what the current
    // weather shows is counted down unseen.
    p.Life = random_.Next(40);
    p.X = random_.Next(320);
    p.Y = random_.Next(160);
  }
  SetUpWeatherColors();
}

// Ties each chunk number to its field. The numbers belong to the saved data, so renumbering a case
// would break existing saves. No range is checked here; ReadFromStream does that once everything
// is read.
void ScreenEffects::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  switch (id) {
    case 1: d.Integer("tone_red", ToneTarget[0], 100); break;
    case 2: d.Integer("tone_green", ToneTarget[1], 100); break;
    case 3: d.Integer("tone_blue", ToneTarget[2], 100); break;
    case 4: d.Integer("tone_saturation", ToneTarget[3], 100); break;
    case 11: d.Real("tone_current_red", ToneCurrent[0], 100); break;
    case 12: d.Real("tone_current_green", ToneCurrent[1], 100); break;
    case 13: d.Real("tone_current_blue", ToneCurrent[2], 100); break;
    case 14: d.Real("tone_current_saturation", ToneCurrent[3], 100); break;
    case 15: d.Integer("tone_frames", ToneFrames); break;
    case 20: d.Integer("flash_mode", FlashMode); break;
    case 21: d.Integer("flash_red", FlashColor[0]); break;
    case 22: d.Integer("flash_green", FlashColor[1]); break;
    case 23: d.Integer("flash_blue", FlashColor[2]); break;
    case 24: d.Real("flash_level", FlashLevel); break;
    case 25: d.Integer("flash_frames", FlashFrames); break;
    case 30: d.Integer("shake_mode", ShakeMode); break;
    case 31: d.Integer("shake_strength", ShakeStrength); break;
    case 32: d.Integer("shake_speed", ShakeSpeed); break;
    case 33: d.Integer("shake_x", ShakeX); break;
    case 34: d.Integer("shake_y", ShakeY); break;
    case 35: d.Integer("shake_frames", ShakeFrames); break;
    case 41: d.Integer("pan_x", PanX); break;
    case 42: d.Integer("pan_y", PanY); break;
    case 43: d.Integer("animation_id", AnimationId); break;
    case 44: d.Integer("animation_target", AnimationTarget); break;
    case 45: d.Integer("animation_counter", AnimationCounter); break;
    case 46: d.Boolean("animation_playing", AnimationPlaying); break;
    case 47: d.Boolean("animation_global", AnimationGlobal); break;
    case 48: d.Integer("weather", Weather); break;
    case 49: d.Integer("weather_strength", WeatherStrength); break;
    default: break;
  }
}

void ScreenEffects::ReadFromStream(CatalogReader& in) {
  CatalogBaseItem::ReadFromStream(in);
  // Has to come before the lines below, so that the repeat copies and the weather colours are
  // taken from values already in range.
  ClampFields();
  // The repeat copies are not saved: a repeating flash starts again as it stood.
  flashRepeatLevel_ = FlashLevel;
  flashRepeatFrames_ = FlashFrames;
  SetUpWeatherColors();
}

// FlashMode and ShakeMode are left as read: Update tests only for the repeating and the endless
// mode, and any other value runs out like a single effect.
void ScreenEffects::ClampFields() {
  for (int i = 0; i < 4; ++i) {
    ToneTarget[i] = std::clamp(ToneTarget[i], 0, kMaxTone);
    // Tested before the clamp, since a NaN fails both comparisons of std::clamp and would come
    // through it unchanged.
    if (!std::isfinite(ToneCurrent[i])) ToneCurrent[i] = ToneTarget[i];
    ToneCurrent[i] = std::clamp(ToneCurrent[i], 0.0, double{kMaxTone});
  }
  ToneFrames = NonNegative(ToneFrames);
  for (int32_t& c : FlashColor) c = std::clamp(c, 0, kMaxFlash);
  if (!std::isfinite(FlashLevel)) FlashLevel = 0;
  FlashLevel = std::clamp(FlashLevel, 0.0, double{kMaxFlash});
  FlashFrames = NonNegative(FlashFrames);
  ShakeStrength = std::clamp(ShakeStrength, 0, kMaxShakeValue);
  ShakeSpeed = std::clamp(ShakeSpeed, 0, kMaxShakeValue);
  ShakeFrames = NonNegative(ShakeFrames);
  // The bound is the widest swing Update can aim at, 2 * 1000 + 1 = 2001.
  ShakeX = std::clamp(ShakeX, -(2 * kMaxShakeValue + 1), 2 * kMaxShakeValue + 1);
  ShakeY = 0;
  // The remainder of a negative number is negative in C++, so one period is added and the
  // remainder taken again: -16 becomes 5104.
  PanX = static_cast<int32_t>(((int64_t{PanX} % kPanWidth) + kPanWidth) % kPanWidth);
  PanY = static_cast<int32_t>(((int64_t{PanY} % kPanHeight) + kPanHeight) % kPanHeight);
  if (Weather < kWeatherNone || Weather > kSandstorm) Weather = kWeatherNone;
  WeatherStrength = std::clamp(WeatherStrength, 0, kMaxWeatherStrength);
}

// --- Commands

void ScreenEffects::SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames) {
  const int32_t values[4] = {red, green, blue, saturation};
  // Stored before the loop, which reads it: with 0 frames the tone jumps to the target at once.
  // Otherwise ToneCurrent stays where it is, so a new tone given in the middle of a change carries
  // on from the present colour.
  ToneFrames = NonNegative(frames);
  for (int i = 0; i < 4; ++i) {
    ToneTarget[i] = std::clamp(values[i], 0, kMaxTone);
    if (ToneFrames == 0) ToneCurrent[i] = ToneTarget[i];
  }
}

void ScreenEffects::Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode) {
  FlashColor[0] = std::clamp(red, 0, kMaxFlash);
  FlashColor[1] = std::clamp(green, 0, kMaxFlash);
  FlashColor[2] = std::clamp(blue, 0, kMaxFlash);
  FlashLevel = std::clamp(level, 0, kMaxFlash);
  FlashFrames = NonNegative(frames);
  FlashMode = mode;
  // Update puts these copies back whenever a repeating flash runs out. A repeating flash of 0
  // frames is renewed at every update and so holds a steady level.
  flashRepeatLevel_ = FlashLevel;
  flashRepeatFrames_ = FlashFrames;
}

// The level is left alone here; with no frames left, the next Update takes all of it away. The
// changed mode keeps that update from starting the flash again.
void ScreenEffects::StopFlash() {
  FlashMode = kFlashStopped;
  FlashFrames = 0;
}

void ScreenEffects::Shake(int32_t strength, int32_t speed, int32_t frames, int32_t mode) {
  ShakeStrength = std::clamp(strength, 0, kMaxShakeValue);
  ShakeSpeed = std::clamp(speed, 0, kMaxShakeValue);
  ShakeFrames = NonNegative(frames);
  ShakeMode = mode;
}

void ScreenEffects::StopShake() {
  // ShakeX keeps its last value until the next Update sets it to 0.
  ShakeFrames = 0;
  // An endless shake would otherwise renew its count at the next update and go on.
  ShakeMode = kShakeOnce;
}

// Running particles are kept when the kind changes. A grain with 70 frames left stays hidden in
// rain until its life has dropped to 12.
void ScreenEffects::SetWeather(int32_t kind, int32_t strength) {
  Weather = kind >= kWeatherNone && kind <= kSandstorm ? kind : kWeatherNone;
  WeatherStrength = std::clamp(strength, 0, kMaxWeatherStrength);
  SetUpWeatherColors();
}

void ScreenEffects::SetUpWeatherColors() {
  static constexpr int32_t kOpacity1[3] = {32, 64, 96};
  static constexpr int32_t kOpacity2[3] = {64, 80, 160};
  // The strength is a public field and may be set without SetWeather, so it is clamped again
  // before it indexes the tables.
  const int strength = std::clamp(WeatherStrength, 0, kMaxWeatherStrength);
  FogOpacity1 = kOpacity1[strength];
  FogOpacity2 = kOpacity2[strength];
  if (Weather == kFog) {
    fogSheet_.SetPaletteEntry(1, 255, 255, 255);
    fogSheet_.SetPaletteEntry(2, 240, 240, 240);
    fogSheet_.SetPaletteEntry(3, 230, 230, 230);
  } else if (Weather == kSandstorm) {
    fogSheet_.SetPaletteEntry(1, 240, 240, 180);
    fogSheet_.SetPaletteEntry(2, 230, 230, 170);
    fogSheet_.SetPaletteEntry(3, 220, 220, 160);
    fogSheet_.SetPaletteEntry(4, 255, 255, 240);
    fogSheet_.SetPaletteEntry(5, 255, 255, 32);
    fogSheet_.SetPaletteEntry(6, 255, 180, 32);
    fogSheet_.SetPaletteEntry(7, 255, 32, 32);
  }
  // Needed after the palette entries change, so that the colour table the sheet draws with matches
  // them.
  fogSheet_.UpdateColorTable();
}

// The sum is taken in 64 bits, so a large d cannot overflow. From PanY 10, a d of 30 gives -20,
// which wraps to 2540.
void ScreenEffects::ScrollDown(int32_t d) { PanY = static_cast<int32_t>(((PanY - int64_t{d}) % kPanHeight + kPanHeight) % kPanHeight); }
void ScreenEffects::ScrollUp(int32_t d) { PanY = static_cast<int32_t>(((PanY + int64_t{d}) % kPanHeight + kPanHeight) % kPanHeight); }
void ScreenEffects::ScrollRight(int32_t d) { PanX = static_cast<int32_t>(((PanX - int64_t{d}) % kPanWidth + kPanWidth) % kPanWidth); }
void ScreenEffects::ScrollLeft(int32_t d) { PanX = static_cast<int32_t>(((PanX + int64_t{d}) % kPanWidth + kPanWidth) % kPanWidth); }

// --- One frame

void ScreenEffects::Update() {
  // The counts drop before they are used as divisors below. A tone going from 100 to 160 in 3
  // frames divides by 3, 2 and 1 and passes through 120, 140 and 160.
  if (ToneFrames > 0) --ToneFrames;
  if (FlashFrames > 0) --FlashFrames;
  if (ShakeFrames > 0) --ShakeFrames;
  // Each step covers its share of what is left, so the target is met when the count runs out.
  for (int i = 0; i < 4; ++i) ToneCurrent[i] += (ToneTarget[i] - ToneCurrent[i]) / (ToneFrames + 1);
  FlashLevel -= FlashLevel / (FlashFrames + 1);
  // The level is put back in the same update that brings it to 0, so the zero is never shown: 30
  // over 3 frames runs 20, 10, 30.
  if (FlashFrames <= 0 && FlashMode == kFlashRepeat) {
    FlashLevel = flashRepeatLevel_;
    FlashFrames = flashRepeatFrames_;
  }
  if (ShakeFrames <= 0) {
    if (ShakeMode == kShakeEndless)
      ShakeFrames = kEndlessShakeFrames;
    else
      ShakeX = ShakeY = 0;
  } else {
    // Computed in 64 bits because the frame count may be close to the 32-bit limit. The falling
    // count is what moves the sine along.
    const int64_t angle = int64_t{ShakeFrames} * (ShakeSpeed + 2) * 4;
    const auto goal = static_cast<int32_t>(SinByte(angle) * (2 * ShakeStrength + 1));
    // The most ShakeX may move in one update. Strength 4 and speed 4 swing up to 9 pixels either
    // way in steps of at most 5; the added 1 keeps it moving at speed 0.
    const int32_t step = ShakeStrength * ShakeSpeed / 4 + 1;
    ShakeX = std::clamp(goal, ShakeX - step, ShakeX + step);
    ShakeY = 0;
  }
  UpdateParticles();
}

// A living particle moves and ages; a dead one has a small chance at each update to start again,
// which spreads the starts over time. The strength plays no part here, as it only decides how many
// particles DrawWeather shows.
void ScreenEffects::UpdateParticles() {
  switch (Weather) {
    case kRain:
      // The 100 particles moved here are the most DrawWeather shows, 20 + 40 * 2.
      for (int i = 1; i <= 100; ++i) {
        Particle& p = Particles[i - 1];
        if (p.Life > 0) {
          --p.Life;
          p.X -= 1;
          p.Y += 4;
        } else if (random_.Next(10) == 0) {
          // Equals the greatest life DrawWeather shows for rain, so a new drop is visible at once;
          // a drop moves 12 pixels left and 48 down before it ends.
          p.Life = 12;
          p.X = random_.Next(320);
          p.Y = random_.Next(160);
        }
      }
      break;
    case kSnow:
      for (int i = 1; i <= 100; ++i) {
        Particle& p = Particles[i - 1];
        if (p.Life > 0) {
          --p.Life;
          p.X -= random_.Next(2);
          p.Y += random_.Next(2) + 2;
        } else if (random_.Next(20) == 0) {
          // Matches the greatest life DrawWeather shows for snow, and has to change together with
          // it.
          p.Life = 30;
          p.X = random_.Next(320);
          p.Y = random_.Next(160);
        }
      }
      break;
    case kSandstorm:
      // The first two particles are left out, as they are in the sandstorm loop of DrawWeather.
      for (int i = 3; i <= kParticleCount; ++i) {
        Particle& p = Particles[i - 1];
        if (p.Life > 0) {
          --p.Life;
          // AccX and AccY are the speed, and StepX and StepY are what it gains at each update, so
          // a grain keeps getting faster. The speed is kept as a real number and only the move is
          // cut to whole pixels.
          p.AccX += p.StepX;
          p.AccY += p.StepY;
          p.X += static_cast<int32_t>(p.AccX);
          p.Y += static_cast<int32_t>(p.AccY);
          // Starts at 180 and passes 255 at the 38th update; DrawWeather caps it when drawing.
          p.Alpha += 2;
        } else if (random_.Next(10) == 0) {
          const double c = Cos256[static_cast<size_t>(random_.Next(127) + 1)];
          const double s = Sin256[static_cast<size_t>(random_.Next(127) + 1)];
          const int32_t r = random_.Next(80) + 16;
          p.Life = 80;
          // The start lies away from (160, 0) in the same direction as the step taken from c and
          // s, so grains fly outward from that point.
          p.X = static_cast<int32_t>(r * c * 2) + 160;
          p.Y = static_cast<int32_t>(r * s);
          p.Alpha = 180;
          p.AccX = p.AccY = 0;
          p.StepX = 2 * c;
          p.StepY = 2 * s;
        }
      }
      break;
    default:
      break;
  }
}

// --- Drawing

int32_t ScreenEffects::Tone(int component) const { return RoundToInt(ToneCurrent[std::clamp(component, 0, 3)]); }

int32_t ScreenEffects::FlashLevelNow() const { return RoundToInt(FlashLevel); }

void ScreenEffects::ApplyScreenColor(Sheet& sheet) const {
  sheet.ScreenColor.SetAll(Tone(0), Tone(1), Tone(2), Tone(3), FlashColor[0], FlashColor[1], FlashColor[2],
                           FlashLevelNow(), true);
}

void ScreenEffects::ApplyFlashOnly(Sheet& sheet, int32_t red, int32_t green, int32_t blue,
                                 int32_t saturation) const {
  sheet.ScreenColor.SetAll(red, green, blue, saturation, FlashColor[0], FlashColor[1], FlashColor[2],
                           FlashLevelNow(), true);
}

void ScreenEffects::DrawWeather(ScreenBoard& board) {
  const int strength = std::clamp(WeatherStrength, 0, kMaxWeatherStrength);
  switch (Weather) {
    case kRain:
      ApplyScreenColor(particleSheet_);
      // The opacity follows the remaining life, so a drop fades out: at strength 2 it falls from
      // 12 * 7 = 84 to 7.
      DrawTiledParticles(board, {0, 0, 6, 24}, 12, strength + 5, 20 + 40 * strength);
      break;
    case kSnow:
      ApplyScreenColor(particleSheet_);
      DrawTiledParticles(board, {0, 24, 2, 26}, 30, strength + 7, 20 + 40 * strength);
      break;
    case kFog:
      ApplyScreenColor(fogSheet_);
      DrawFog(board);
      break;
    case kSandstorm: {
      ApplyScreenColor(fogSheet_);
      DrawFog(board);
      // At strength 2 this is 255, exactly kParticleCount, and at strength 0 it is 127. Raising
      // the strength limit or these numbers would read past the array.
      const int last = 3 + 125 + 64 * strength - 1;
      for (int i = 3; i <= last; ++i) {
        const Particle& p = Particles[i - 1];
        fogSheet_.Opacity = std::min(255, p.Alpha);
        // The remainder picks one of the four grain columns below the fog tile. Grains follow the
        // shake but not the pan.
        board.Draw(p.X + ShakeX, p.Y + ShakeY, RectXYWH(i % 4, 16, 1, 2), fogSheet_);
      }
      break;
    }
    default:
      break;
  }
}

void ScreenEffects::DrawTiledParticles(ScreenBoard& board, const Rect& source, int32_t maxLife,
                                     int32_t opacityStep, int count) {
  // Twelve copies of the 320 x 160 particle field tile the screen at the weather's phase.
  const int baseX = PanX / 16 + ShakeX, baseY = PanY / 16 + ShakeY;
  for (int i = 1; i <= count; ++i) {
    const Particle& p = Particles[i - 1];
    if (p.Life < 1 || p.Life > maxLife) continue;
    particleSheet_.Opacity = p.Life * opacityStep;
    // PanX / 16 lies between 0 and 319, so the copy one field to the left is needed to fill the
    // space the shift opens.
    for (int k = -1; k <= 1; ++k)
      for (int j = -1; j <= 2; ++j)
        board.Draw(baseX + 320 * k + p.X, baseY + 160 * j + p.Y, source, particleSheet_);
  }
}

void ScreenEffects::DrawFog(ScreenBoard& board) {
  // Only these periods of the counters are ever seen, so they wrap instead of growing forever.
  FogDrift1 = (FogDrift1 + 1) % 8192;
  // The counters move here and not in Update, so the fog drifts once per draw. The first wraps
  // after 32 * 256 draws, a full round of the wobble and a whole number of tile shifts; the second
  // after 8 * 16, one tile.
  FogDrift2 = (FogDrift2 + 1) % 128;
  const Rect tile{0, 0, 16, 16};
  const auto wobble = static_cast<int>(SinByte((FogDrift1 / 32) & 255) * 8);
  const int w = board.Width(), h = board.Height();
  // Cells wholly off the board are skipped; they would draw nothing.
  auto drawCell = [&](int x, int y) {
    if (x + 16 > 0 && x < w && y + 16 > 0 && y < h) board.Draw(x, y, tile, fogSheet_);
  };
  // Two layers of the same tile are laid over each other, the first drifting right and the second
  // left with the wobble. Each shift stays below the tile width of 16, where the pattern repeats.
  fogSheet_.Opacity = FogOpacity1;
  for (int i = 0; i <= 14; ++i)
    for (int j = -16; j <= 19; ++j) drawCell(16 * j + (FogDrift1 / 4) % 16 + ShakeX, 16 * i + ShakeY);
  fogSheet_.Opacity = FogOpacity2;
  for (int i = -16; i <= 15; ++i)
    for (int j = 0; j <= 20; ++j) drawCell(16 * j - (FogDrift2 / 8) % 16 + ShakeX, 16 * i + wobble - 4 + ShakeY);
}

}  // namespace veskan
