#pragma once
// The whole-screen effects: the tone moving to a target, the flash, the shake and the weather
// with its particles. Tone and flash are never applied to the finished screen: each sheet that
// follows the screen takes them into its screen colour before it is drawn.
#include <array>
#include <cstdint>

#include "base/Random.h"
#include "data/Catalog.h"
#include "graphics/Sheet.h"

namespace veskan {

class ScreenBoard;

class ScreenEffects : public CatalogBaseItem {
 public:
  enum : int32_t { kWeatherNone = 0, kRain = 1, kSnow = 2, kFog = 3, kSandstorm = 4 };
  enum : int32_t { kFlashOnce = 0, kFlashRepeat = 1, kFlashStopped = 2 };
  enum : int32_t { kShakeOnce = 0, kShakeEndless = 2 };
  static constexpr int kParticleCount = 255;
  static constexpr int kMaxFlash = 31;
  static constexpr int kMaxWeatherStrength = 2;
  // An endless shake renews its frame count to this.
  static constexpr int32_t kEndlessShakeFrames = 65535;

  struct Particle {
    int32_t Life = 0, X = 0, Y = 0, Alpha = 0;
    double AccX = 0, AccY = 0, StepX = 0, StepY = 0;
  };

  // The weather has a generator of its own, so that rain or snow never changes what the game's
  // random draws give (encounters, random moves); `seed` starts it.
  explicit ScreenEffects(uint32_t seed);

  // Saved fields.
  int32_t ToneTarget[4] = {100, 100, 100, 100};  // red, green, blue, saturation
  double ToneCurrent[4] = {100, 100, 100, 100};
  int32_t ToneFrames = 0;
  int32_t FlashColor[3] = {0, 0, 0};
  double FlashLevel = 0;
  int32_t FlashFrames = 0;
  int32_t FlashMode = kFlashOnce;
  int32_t ShakeStrength = 0, ShakeSpeed = 0;
  int32_t ShakeX = 0, ShakeY = 0;
  int32_t ShakeFrames = 0;
  int32_t ShakeMode = kShakeOnce;
  int32_t PanX = 0, PanY = 0;  // weather phase in sixteenths of a pixel
  // The battle animation shown on the map (kept and saved here; played by its own code).
  int32_t AnimationId = 0, AnimationTarget = 0, AnimationCounter = 0;
  bool AnimationPlaying = false, AnimationGlobal = false;
  int32_t Weather = kWeatherNone;
  int32_t WeatherStrength = 0;

  // Runtime only.
  std::array<Particle, kParticleCount> Particles{};
  int32_t FogOpacity1 = 32, FogOpacity2 = 64;
  int32_t FogDrift1 = 0, FogDrift2 = 0;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // A saved screen is brought into range and its weather colours set up again.
  void ReadFromStream(CatalogReader& in) override;

  // Frames below 0 count as 0 everywhere; colours and levels are kept in their ranges.
  void SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t frames);
  void Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames, int32_t mode);
  void StopFlash();
  void Shake(int32_t strength, int32_t speed, int32_t frames, int32_t mode);
  void StopShake();
  // Unknown kinds are no weather; the strength is kept to 0..2.
  void SetWeather(int32_t kind, int32_t strength);

  // The view moved by d sixteenths of a pixel; the weather keeps to the map.
  void ScrollUp(int32_t d);
  void ScrollDown(int32_t d);
  void ScrollLeft(int32_t d);
  void ScrollRight(int32_t d);

  void Update();
  void DrawWeather(ScreenBoard& board);
  // The weather's generator, kept and restored with a quick save.
  Random& WeatherRandom() { return random_; }

  // The rounded current values a screen colour takes.
  int32_t Tone(int component) const;
  int32_t FlashLevelNow() const;
  // The screen's tone and flash into the sheet's screen colour.
  void ApplyScreenColor(Sheet& sheet) const;
  // Only the flash (pictures keep their own tone).
  void ApplyFlashOnly(Sheet& sheet, int32_t red, int32_t green, int32_t blue, int32_t saturation) const;

  const Sheet& ParticleSheet() const { return particleSheet_; }
  const Sheet& FogSheet() const { return fogSheet_; }

 private:
  void ClampFields();
  void SetUpWeatherColors();
  void UpdateParticles();
  void DrawTiledParticles(ScreenBoard& board, const Rect& source, int32_t maxLife, int32_t opacityStep,
                          int count);
  void DrawFog(ScreenBoard& board);

  Random random_;
  double flashRepeatLevel_ = 0;
  int32_t flashRepeatFrames_ = 0;
  Sheet particleSheet_;
  Sheet fogSheet_;
};

}  // namespace veskan
