/*
 * Keeps the state of a map character: its defaults, its numbered chunks in saved data, the tables
 * for its pace, and setters for sprite, place, flash and hiding. Reset gives the starting values,
 * BindChunk ties a chunk number to a field, and ReadFromStream brings loaded values back into
 * range. The table functions clamp their argument themselves, so callers may pass any number.
 */
#include "map/Character.h"

#include <algorithm>
#include <cmath>

#include "data/EventRecord.h"
#include "graphics/CharSetGraphic.h"

namespace veskan {

bool CharacterHost::PageConditionHolds(const EventPageCondition& condition) const { return condition.Flags == 0; }
namespace {

// Entry 0 is never used: frequencies and speeds are clamped into 1..8 and 1..6 first.
constexpr int32_t kStopTable[9] = {0, 256, 128, 64, 32, 16, 8, 4, 0};
// Entries 1 to 6 double each time and divide kStepUnits evenly: at speed 3, 256 / 16 is 16 steps.
constexpr int32_t kMoveStepTable[7] = {0, 4, 8, 16, 32, 64, 128};
// Not all of these divide 256: 12 and 24 leave a remainder, so a countdown by them does not land
// exactly on 0.
constexpr int32_t kJumpStepTable[7] = {0, 8, 12, 16, 24, 32, 64};
// This table and the two after it fall as speed rises, the opposite of the step tables above.
constexpr int32_t kMoveAnimTable[7] = {0, 12, 10, 8, 6, 5, 4};
constexpr int32_t kStandAnimTable[7] = {0, 16, 12, 10, 8, 7, 6};
constexpr int32_t kSpinTable[7] = {0, 24, 16, 12, 8, 6, 4};

// Read together with kDy, indexed by the direction constants: kUp (0) is (0, -1) and kDownLeft (6)
// is (-1, 1), so y grows downwards.
constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int kDy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

}  // namespace

// A frequency of 0 counts as 1 and gives 256; 12 counts as 8 and gives 0.
int32_t Character::StopTable(int32_t f) { return kStopTable[ClampFrequency(f)]; }
int32_t Character::MoveStepTable(int32_t s) { return kMoveStepTable[ClampSpeed(s)]; }
int32_t Character::JumpStepTable(int32_t s) { return kJumpStepTable[ClampSpeed(s)]; }
int32_t Character::MoveAnimTable(int32_t s) { return kMoveAnimTable[ClampSpeed(s)]; }
int32_t Character::StandAnimTable(int32_t s) { return kStandAnimTable[ClampSpeed(s)]; }
int32_t Character::SpinTable(int32_t s) { return kSpinTable[ClampSpeed(s)]; }
// A direction outside 0..7 yields no displacement instead of reading past the table.
int Character::DeltaX(int d) { return d >= 0 && d < 8 ? kDx[d] : 0; }
int Character::DeltaY(int d) { return d >= 0 && d < 8 ? kDy[d] : 0; }

// During construction a derived class's override cannot run, so a derived class has to set up its
// own fields.
Character::Character(CharacterHost& host) : host_(host) { Character::Reset(); }

GameMap& Character::Map() const { return host_.Map(); }

void Character::Reset() {
  Active = true;
  MapId = X = Y = 0;
  Direction = Facing = kDown;
  Pattern = 1;
  Transparency = Remaining = 0;
  // The two start equal, and ReadFromStream makes them equal again after a load.
  Frequency = SavedFrequency = 2;
  DrawLayer = kLayerSame;
  OverlapForbidden = false;
  AnimationType = kAnimWalk;
  FixedDirection = false;
  Speed = 3;
  ForcedRoute.Reset();
  ForcedRoute.Commands.clear();
  ForcedRouteActive = ForcedRouteDone = false;
  ForcedRouteIndex = 0;
  Hidden = RouteThrough = AnimationStopped = Through = false;
  StopCount = AnimationCount = StopLimit = 0;
  Jumping = false;
  JumpFromX = JumpFromY = 0;
  Running = Flying = false;
  SpriteName.clear();
  SpriteIndex = 0;
  UpdatedThisFrame = false;
  FlashRed = FlashGreen = FlashBlue = 100;
  FlashLevel = 0;
  FlashFrames = 0;
}

// The chunk numbers belong to the stored format, so renumbering a case would make existing data
// land in other fields. An id without a case is left alone. SavedFrequency has no chunk of its
// own.
void Character::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  // Map, x, y and speed pass this value where other fields pass their Reset value, such as pattern
  // 1, frequency 2 and the flash colours 100. A default changed in Reset needs a matching look
  // here.
  constexpr int32_t kAlways = 2147483647;
  switch (id) {
    case 1:
      d.Boolean("active", Active, true);
      break;
    case 11:
      d.Integer("map", MapId, kAlways);
      break;
    case 12:
      d.Integer("x", X, kAlways);
      break;
    case 13:
      d.Integer("y", Y, kAlways);
      break;
    case 21:
      d.Block("direction", Direction);
      break;
    case 22:
      d.Block("facing", Facing);
      break;
    case 23:
      d.Integer("pattern", Pattern, 1);
      break;
    case 24:
      d.Integer("transparency", Transparency);
      break;
    case 31:
      d.Integer("remaining", Remaining);
      break;
    case 32:
      d.Integer("frequency", Frequency, 2);
      break;
    case 33:
      d.Block("layer", DrawLayer);
      break;
    case 34:
      d.Boolean("overlap_forbidden", OverlapForbidden);
      break;
    case 35:
      d.Block("animation_type", AnimationType);
      break;
    case 36:
      d.Boolean("fixed_direction", FixedDirection);
      break;
    case 37:
      d.Integer("speed", Speed, kAlways);
      break;
    case 41:
      d.Record("forced_route", ForcedRoute);
      break;
    case 42:
      d.Boolean("forced_route_active", ForcedRouteActive);
      break;
    case 43:
      d.Integer("forced_route_index", ForcedRouteIndex);
      break;
    case 44:
      d.Boolean("forced_route_done", ForcedRouteDone);
      break;
    case 46:
      d.Boolean("hidden", Hidden);
      break;
    case 47:
      d.Boolean("route_through", RouteThrough);
      break;
    case 48:
      d.Boolean("animation_stopped", AnimationStopped);
      break;
    case 51:
      d.Boolean("through", Through);
      break;
    case 52:
      d.Integer("stop_count", StopCount);
      break;
    case 53:
      d.Integer("animation_count", AnimationCount);
      break;
    case 54:
      d.Integer("stop_limit", StopLimit);
      break;
    case 61:
      d.Boolean("jumping", Jumping);
      break;
    case 62:
      d.Integer("jump_from_x", JumpFromX);
      break;
    case 63:
      d.Integer("jump_from_y", JumpFromY);
      break;
    case 71:
      d.Boolean("running", Running);
      break;
    case 72:
      d.Boolean("flying", Flying);
      break;
    case 73:
      d.String("sprite", SpriteName, true);
      break;
    case 74:
      d.Integer("sprite_index", SpriteIndex);
      break;
    case 75:
      d.Boolean("updated", UpdatedThisFrame);
      break;
    case 81:
      d.Integer("flash_red", FlashRed, 100);
      break;
    case 82:
      d.Integer("flash_green", FlashGreen, 100);
      break;
    case 83:
      d.Integer("flash_blue", FlashBlue, 100);
      break;
    case 84:
      d.Real("flash_level", FlashLevel);
      break;
    case 85:
      d.Integer("flash_frames", FlashFrames);
      break;
  }
}

void Character::ReadFromStream(CatalogReader& in) {
  // The fields have to be loaded before the range checks below can correct them.
  CatalogItem::ReadFromStream(in);
  // The step tables are indexed by these; a save holding anything else must not read past them.
  Frequency = ClampFrequency(Frequency);
  Speed = ClampSpeed(Speed);
  // Taken after the clamp, so it is in range as well.
  SavedFrequency = Frequency;
  // Counters that only ever count up from these ranges; anything else would overflow them.
  Remaining = std::clamp(Remaining, 0, kStepUnits);
  Pattern = std::clamp(Pattern, 0, 3);
  Transparency = std::clamp(Transparency, 0, 7);
  // Facing is checked first because Direction falls back on it. Facing allows the four straight
  // directions, Direction also the diagonals; loaded values of 9 and 12 both end as kDown.
  if (Facing > kLeft) Facing = kDown;
  if (Direction > kUpLeft) Direction = Facing;
  // Out-of-range counts restart at 0 instead of being held at the limit.
  if (AnimationCount < 0 || AnimationCount > 0xffff) AnimationCount = 0;
  if (StopCount < 0) StopCount = 0;
  // A range clamp would not catch NaN, so finiteness is tested explicitly.
  if (!std::isfinite(FlashLevel)) FlashLevel = 0;
}

// --- Sprite, place, flash

void Character::SetSprite(const std::string& name, int32_t index) {
  // An empty name means that TileSprite reports the index as a map tile, so there is no character
  // set to request. The host may also have none and return null.
  if (!name.empty())
    if (CharSetGraphic* sets = host_.CharSets()) sets->Request(name, false);
  SpriteName = name;
  SpriteIndex = index;
}

void Character::MoveTo(int32_t mapId, int32_t x, int32_t y) {
  MapId = mapId;
  X = x;
  Y = y;
  // Ends a step in progress, so Stepping() turns false and the character stands on the new tile at
  // once.
  Remaining = 0;
}

void Character::StartFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  // The same rule as after a load: an infinite or NaN level counts as no flash.
  FlashLevel = std::isfinite(level) ? level : 0;
  FlashFrames = std::max(frames, 0);
}

void Character::SetHidden(bool hidden) {
  Hidden = hidden;
  // Runs for showing as well as hiding, so Through falls back to the route's own setting either
  // way and a value set elsewhere is lost.
  Through = RouteThrough;
}

}  // namespace veskan
