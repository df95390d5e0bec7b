#include "map/Character.h"

#include "data/EventRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "map/GameMap.h"
#include "base/Log.h"
#include "base/Random.h"

namespace veskan {

bool CharacterHost::PageConditionHolds(const EventPageCondition& condition) const { return condition.Flags == 0; }
namespace {

// Entry 0 is never used: frequencies and speeds are clamped into 1..8 and 1..6 first.
constexpr int32_t kStopTable[9] = {0, 256, 128, 64, 32, 16, 8, 4, 0};
constexpr int32_t kMoveStepTable[7] = {0, 4, 8, 16, 32, 64, 128};
constexpr int32_t kJumpStepTable[7] = {0, 8, 12, 16, 24, 32, 64};
constexpr int32_t kMoveAnimTable[7] = {0, 12, 10, 8, 6, 5, 4};
constexpr int32_t kStandAnimTable[7] = {0, 16, 12, 10, 8, 7, 6};
constexpr int32_t kSpinTable[7] = {0, 24, 16, 12, 8, 6, 4};

constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int kDy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

enum : int32_t {
  kRouteMoveForward = 11,
  kRouteFirstTurn = 12,
  kRouteLastTurn = 22,
  kRouteWait = 23,
  kRouteJumpBegin = 24,
  kRouteJumpEnd = 25,
};

}  // namespace

int32_t Character::StopTable(int32_t f) { return kStopTable[ClampFrequency(f)]; }
int32_t Character::MoveStepTable(int32_t s) { return kMoveStepTable[ClampSpeed(s)]; }
int32_t Character::JumpStepTable(int32_t s) { return kJumpStepTable[ClampSpeed(s)]; }
int32_t Character::MoveAnimTable(int32_t s) { return kMoveAnimTable[ClampSpeed(s)]; }
int32_t Character::StandAnimTable(int32_t s) { return kStandAnimTable[ClampSpeed(s)]; }
int32_t Character::SpinTable(int32_t s) { return kSpinTable[ClampSpeed(s)]; }
int Character::DeltaX(int d) { return d >= 0 && d < 8 ? kDx[d] : 0; }
int Character::DeltaY(int d) { return d >= 0 && d < 8 ? kDy[d] : 0; }

Character::Character(CharacterHost& host) : host_(host) { Character::Reset(); }

GameMap& Character::Map() const { return host_.Map(); }

void Character::Reset() {
  Active = true;
  MapId = X = Y = 0;
  Direction = Facing = kDown;
  Pattern = 1;
  Transparency = Remaining = 0;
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

void Character::BindChunk(uint32_t id, CatalogVarData& d, bool) {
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
  CatalogItem::ReadFromStream(in);
  // The step tables are indexed by these; a save holding anything else must not read past them.
  Frequency = ClampFrequency(Frequency);
  Speed = ClampSpeed(Speed);
  SavedFrequency = Frequency;
  // Counters that only ever count up from these ranges; anything else would overflow them.
  Remaining = std::clamp(Remaining, 0, kStepUnits);
  Pattern = std::clamp(Pattern, 0, 3);
  Transparency = std::clamp(Transparency, 0, 7);
  if (Facing > kLeft) Facing = kDown;
  if (Direction > kUpLeft) Direction = Facing;
  if (AnimationCount < 0 || AnimationCount > 0xffff) AnimationCount = 0;
  if (StopCount < 0) StopCount = 0;
  if (!std::isfinite(FlashLevel)) FlashLevel = 0;
}

// --- Where the sprite is drawn

int Character::ScreenX() const {
  const GameMap& map = Map();
  int64_t x;
  if (Remaining > 0 && Jumping) {
    x = ((256 - int64_t{Remaining}) * X + int64_t{Remaining} * JumpFromX) / 16;
  } else {
    x = 16 * int64_t{X};
    if (Remaining > 0) {
      if (Direction == kRight || Direction == kUpRight || Direction == kDownRight)
        x -= (int64_t{Remaining} + 15) / 16;
      if (Direction == kLeft || Direction == kDownLeft || Direction == kUpLeft) x += Remaining / 16;
    }
  }
  x += 8 - map.ViewX / 16;
  if (map.LoopsHorizontally() && map.Width() > 0) {
    // Into -8 <= x < 16 width + 8: the copy nearest the screen's left.
    const int64_t w = 16 * int64_t{map.Width()};
    if (x < -8) x += (-8 - x + w - 1) / w * w;
    if (x >= w + 8) x -= (x - w - 8) / w * w + w;
  }
  return static_cast<int>(std::clamp<int64_t>(x, -0x40000000, 0x40000000));
}

int Character::ScreenY() const {
  const GameMap& map = Map();
  int64_t y;
  if (Remaining > 0 && Jumping) {
    y = ((256 - int64_t{Remaining}) * Y + int64_t{Remaining} * JumpFromY) / 16;
  } else {
    y = 16 * int64_t{Y};
    if (Remaining > 0) {
      if (Direction == kUp || Direction == kUpRight || Direction == kUpLeft) y += Remaining / 16;
      if (Direction == kDown || Direction == kDownRight || Direction == kDownLeft)
        y -= (int64_t{Remaining} + 15) / 16;
    }
  }
  y += 16 - map.ViewY / 16;
  if (map.LoopsVertically() && map.Height() > 0) y = FloorMod(y, 16 * int64_t{map.Height()});
  return static_cast<int>(std::clamp<int64_t>(y, -0x40000000, 0x40000000));
}

bool Character::IsVisibleOnScreen() const {
  const int x = ScreenX(), y = ScreenY();
  return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

int Character::JumpHeight() const {
  if (!Jumping) return 0;
  const int32_t r = std::clamp(Remaining, 0, 256);
  const int32_t a = r >= 128 ? r - 128 : 128 - r;
  return 16 - a * a / 1024;
}

int Character::BushDepth() const {
  if (Jumping || Flying || DrawLayer != kLayerSame) return 0;
  const int32_t terrain = TerrainId();
  const Database* db = host_.Database();
  if (!db || terrain <= 0) return 0;
  const TerrainRecord* t = db->Terrain.FindById(terrain);
  return t ? t->BushDepth : 0;
}

// --- Directions

void Character::FaceToward(int64_t x, int64_t y) {
  const GameMap& map = Map();
  auto nearer = [](int64_t target, int64_t own, int64_t size) {
    int64_t best = target;
    for (int64_t candidate : {target + size, target - size})
      if (std::llabs(candidate - own) < std::llabs(best - own)) best = candidate;
    return best;
  };
  if (map.LoopsHorizontally()) x = nearer(x, X, map.Width());
  if (map.LoopsVertically()) y = nearer(y, Y, map.Height());
  const int64_t dx = x - X, dy = y - Y;
  if (std::llabs(dy) < std::llabs(dx))
    Direction = dx < 0 ? kLeft : kRight;
  else
    Direction = dy < 0 ? kUp : kDown;
}

void Character::TurnRight() {
  static constexpr uint8_t kNext[4] = {kRight, kDown, kLeft, kUp};
  Direction = Direction < 4 ? kNext[Direction] : static_cast<uint8_t>(kDown);
}

void Character::TurnLeft() {
  static constexpr uint8_t kNext[4] = {kLeft, kUp, kRight, kDown};
  Direction = Direction < 4 ? kNext[Direction] : static_cast<uint8_t>(kDown);
}

void Character::TurnAround() {
  Direction = Direction < 4 ? static_cast<uint8_t>(Direction ^ 2) : static_cast<uint8_t>(kDown);
}

void Character::TurnRandomly() {
  if (host_.Random().Next(2) == 1)
    TurnRight();
  else
    TurnLeft();
}

void Character::FaceRandomDirection() {
  static constexpr uint8_t kByDraw[4] = {kUp, kRight, kLeft, kDown};
  Direction = kByDraw[host_.Random().Next(4)];
}

void Character::FaceHero() {
  const Character& hero = host_.Hero();
  FaceToward(hero.X, hero.Y);
}

void Character::FaceAwayFromHero() {
  FaceHero();
  TurnAround();
}

void Character::UpdateFacing() {
  if (FixedDirection) return;
  switch (Direction) {
    case kUp:
    case kRight:
    case kDown:
    case kLeft:
      Facing = Direction;
      break;
    // A diagonal changes the facing only when it points away from both of its components.
    case kUpRight:
      if (Facing == kDown)
        Facing = kUp;
      else if (Facing == kLeft)
        Facing = kRight;
      break;
    case kDownRight:
      if (Facing == kUp)
        Facing = kDown;
      else if (Facing == kLeft)
        Facing = kRight;
      break;
    case kDownLeft:
      if (Facing == kUp)
        Facing = kDown;
      else if (Facing == kRight)
        Facing = kLeft;
      break;
    case kUpLeft:
      if (Facing == kRight)
        Facing = kLeft;
      else if (Facing == kDown)
        Facing = kUp;
      break;
    default:
      break;
  }
}

// --- One frame

void Character::AdvanceMove(int32_t amount) {
  Remaining -= amount;
  if (Remaining <= 0) {
    Remaining = 0;
    Jumping = false;
    if (ForcedRouteActive && ForcedRouteIndex >= static_cast<int32_t>(ForcedRoute.Count())) {
      ForcedRouteDone = true;
      ForcedRouteIndex = 0;
      if (!ForcedRoute.Repeat) EndForcedRoute();
    }
  }
  StopCount = 0;
}

void Character::Update() {
  UpdatedThisFrame = true;
  if (!Active) return;
  if (Remaining == 0) DecideMove();
  if (FlashFrames > 0) --FlashFrames;
  FlashLevel -= FlashLevel / (FlashFrames + 1.0);
  if (Remaining > 0) {
    AdvanceMove(Jumping ? JumpStepTable(Speed) : MoveStepTable(Speed));
  } else if (ForcedRouteActive ||
             (!Running && (!host_.EventRunning() || host_.MessageKeepsEventsRunning())) || StopCount == 0) {
    if (StopCount < 0x7fffffff) ++StopCount;
  }
  Animate();
}

void Character::Animate() {
  const int t = AnimationType;
  const int32_t moveAnim = MoveAnimTable(Speed);
  switch (t) {
    case kAnimWalk:
    case kAnimFixedWalk:
      // A walker that stops finishes its step pose and rests on an odd pattern.
      if (!Jumping && !(StopCount > 0 && (Pattern & 1) && AnimationCount >= moveAnim - 1)) ++AnimationCount;
      break;
    case kAnimStep:
    case kAnimFixedStep:
      if (!Jumping) ++AnimationCount;
      break;
    case kAnimSpin:
      ++AnimationCount;
      break;
    default:
      break;
  }
  if (t <= kAnimFixedStep) {
    if ((StopCount == 0 && AnimationCount >= moveAnim) ||
        (StopCount > 0 && AnimationCount >= StandAnimTable(Speed))) {
      Pattern = (Pattern + 1) & 3;
      AnimationCount = 0;
    }
    if (Jumping || AnimationStopped) {
      Pattern = 1;
      AnimationCount = 0;
    }
  } else if (t == kAnimSpin && AnimationCount >= SpinTable(Speed)) {
    Facing = static_cast<uint8_t>((Facing + 1) & 3);
    AnimationCount = 0;
  }
}

// --- Sprite, place, flash

void Character::SetSprite(const std::string& name, int32_t index) {
  if (!name.empty())
    if (CharSetGraphic* sets = host_.CharSets()) sets->Request(name, false);
  SpriteName = name;
  SpriteIndex = index;
}

void Character::MoveTo(int32_t mapId, int32_t x, int32_t y) {
  MapId = mapId;
  X = x;
  Y = y;
  Remaining = 0;
}

void Character::StartFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashLevel = std::isfinite(level) ? level : 0;
  FlashFrames = std::max(frames, 0);
}

void Character::SetHidden(bool hidden) {
  Hidden = hidden;
  Through = RouteThrough;
}

// --- Drawing

void Character::Draw(ScreenBoard& board) {
  if (!Active) return;
  DrawSprite(board, JumpHeight());
}

void Character::DrawSpriteAt(ScreenBoard& board, int x, int y) {
  const int fade = std::clamp(Transparency, 0, 7);
  if (SpriteName.empty()) {
    ChipSetGraphic& chipSet = Map().ChipSetGraphic();
    chipSet.Sheet.Opacity = 255 - 30 * fade;
    chipSet.DrawTile(board, x - 8, y - 16, host_.AnimationCounter(), 10000 + std::clamp(SpriteIndex, 0, 143));
    chipSet.Sheet.Opacity = 255;
    return;
  }
  CharSetGraphic* sets = host_.CharSets();
  if (!sets) return;
  int index = sets->IndexOf(SpriteName);
  if (index < 0) index = sets->Request(SpriteName, false);
  Sheet& sheet = sets->SheetAt(index);
  const int level = static_cast<int>(std::clamp(std::lround(FlashLevel), 0L, 32L));
  sheet.ObjectColor.SetFlash(std::clamp(FlashRed, 0, 31), std::clamp(FlashGreen, 0, 31),
                             std::clamp(FlashBlue, 0, 31), level, true);
  host_.ApplyScreenColor(sheet);
  sets->FadeLevel = fade;
  sets->DrawCharacter(board, x, y, BushDepth(), Pattern, Facing, SpriteIndex, index);
}

void Character::DrawSprite(ScreenBoard& board, int lift) {
  const GameMap& map = Map();
  const int x = ScreenX() + host_.ShakeX(), y = ScreenY() + host_.ShakeY() - lift;
  if (SpriteName.empty()) {
    DrawSpriteAt(board, x, y);
    return;
  }
  DrawSpriteAt(board, x, y);
  // A map narrow enough to show its seam shows the character on both sides of it.
  const int w = 16 * map.Width(), h = 16 * map.Height();
  const bool loopsH = map.LoopsHorizontally() && map.Width() <= 21;
  const bool loopsV = map.LoopsVertically() && map.Height() <= 16;
  if (loopsH) DrawSpriteAt(board, x + w, y);
  if (loopsH && loopsV) DrawSpriteAt(board, x + w, y + h);
  if (loopsV) DrawSpriteAt(board, x, y + h);
}

// --- Move routes

void Character::StartForcedRoute(const MoveRoute& route, int32_t frequency) {
  if (!ForcedRouteActive) SavedFrequency = Frequency;
  Running = false;
  ForcedRouteIndex = 0;
  ForcedRouteActive = true;
  ForcedRouteDone = false;
  StopCount = 65535;
  Frequency = ClampFrequency(frequency);
  if (Frequency != SavedFrequency) StopLimit = StopTable(Frequency);
  if (&route != &ForcedRoute) ForcedRoute.Assign(route);
  ForcedRoute.Repeat = route.Repeat;
  ForcedRoute.Skip = route.Skip;
  if (ForcedRoute.Count() == 0) EndForcedRoute();
}

void Character::StartForcedRoute(std::string_view data, int32_t frequency, bool repeat, bool skip) {
  MoveRoute route;
  try {
    route.SetCommands(data);
  } catch (const std::exception& e) {
    Log::Warn(std::string("a move route that does not decode is not run: ") + e.what());
    route.Commands.clear();
  }
  route.Repeat = repeat;
  route.Skip = skip;
  StartForcedRoute(route, frequency);
}

void Character::EndForcedRoute() {
  if (ForcedRouteActive) {
    Frequency = ClampFrequency(SavedFrequency);
    StopLimit = StopTable(Frequency);
  }
  ForcedRouteActive = false;
  ForcedRouteDone = false;
}

void Character::TurnByCode(int32_t code) {
  switch (code) {
    case 12:
    case 13:
    case 14:
    case 15:
      Direction = static_cast<uint8_t>(code - 12);
      break;
    case 16:
      TurnRight();
      break;
    case 17:
      TurnLeft();
      break;
    case 18:
      TurnAround();
      break;
    case 19:
      TurnRandomly();
      break;
    case 20:
      FaceRandomDirection();
      break;
    case 21:
      FaceHero();
      break;
    case 22:
      FaceAwayFromHero();
      break;
    default:
      break;
  }
}

void Character::RunRoute(const MoveRoute& route, int32_t& index, bool forced) {
  if ((forced && !ForcedRouteActive) || route.Count() == 0) return;
  const int32_t size = static_cast<int32_t>(route.Count());
  // A counter from a save that lies outside the route continues at its end.
  if (index < 0 || index > size) index = size;
  const int32_t start = index;
  // A run never passes its start twice; the bound only guards against a route changed under it.
  for (int32_t guard = 0; guard <= 2 * size + 2; ++guard) {
    if (Remaining > 0 || StopCount < StopLimit) return;
    if (index >= size) {
      if (forced) ForcedRouteDone = true;
      if (!route.Repeat) {
        if (forced) EndForcedRoute();
        return;
      }
      index = 0;
      if (start == 0) return;
    }
    const uint8_t savedDirection = Direction, savedFacing = Facing;
    const int32_t c = index;
    const MoveCommand& command = route.Commands[static_cast<size_t>(index)];
    const int32_t code = command.Code;
    if (code >= 0 && code <= kRouteMoveForward) {
      switch (code) {
        case 8:
          FaceRandomDirection();
          Move(Direction);
          break;
        case 9:
          FaceHero();
          Move(Direction);
          break;
        case 10:
          FaceAwayFromHero();
          Move(Direction);
          break;
        case kRouteMoveForward:
          Move(Direction);
          break;
        default:
          Move(code);
          break;
      }
      const bool moved = Remaining > 0;
      if (moved || route.Skip) ++index;
      if (!moved && route.Skip) {
        Direction = savedDirection;
        Facing = savedFacing;
      }
      StopLimit = StopTable(Frequency);
      if (code == kRouteMoveForward) Facing = savedFacing;
    } else if (code >= kRouteFirstTurn && code <= kRouteLastTurn) {
      Direction = Facing;
      TurnByCode(code);
      Facing = Direction;
      ++index;
      StopLimit = StopTable(Frequency) / 2;
      StopCount = 0;
    } else {
      switch (code) {
        case kRouteWait:
          StopLimit = StopTable(Frequency) / 2 + 20;
          StopCount = 0;
          ++index;
          break;
        case kRouteJumpBegin:
          RunJump(route, index, c, savedDirection, savedFacing);
          break;
        case 26:
          FixedDirection = true;
          ++index;
          break;
        case 27:
          if (AnimationType != kAnimFixedWalk && AnimationType != kAnimFixedStep &&
              AnimationType != kAnimFixed)
            FixedDirection = false;
          ++index;
          break;
        case 28:
          Speed = std::min(Speed + 1, 6);
          ++index;
          break;
        case 29:
          Speed = std::max(Speed - 1, 1);
          ++index;
          break;
        case 30:
          Frequency = std::min(Frequency + 1, 8);
          ++index;
          break;
        case 31:
          Frequency = std::max(Frequency - 1, 1);
          ++index;
          break;
        case kRouteSwitchOn:
        case kRouteSwitchOff:
          host_.SetSwitch(command.SwitchId, code == kRouteSwitchOn);
          ++index;
          host_.RefreshPages();
          // The event's page changed and reset its route counter.
          if (index == 0) return;
          break;
        case kRouteChangeGraphic:
          SetSprite(command.SpriteName, command.SpriteIndex);
          ++index;
          break;
        case kRoutePlaySound:
          host_.PlaySound(command);
          ++index;
          break;
        case 36:
          RouteThrough = Through = true;
          ++index;
          break;
        case 37:
          RouteThrough = Through = false;
          ++index;
          break;
        case 38:
          AnimationStopped = true;
          ++index;
          break;
        case 39:
          AnimationStopped = false;
          ++index;
          break;
        case 40:
          Transparency = std::min(Transparency + 1, 7);
          ++index;
          break;
        case 41:
          Transparency = std::max(Transparency - 1, 0);
          ++index;
          break;
        default:
          ++index;
          break;
      }
    }
    // A page change or a halt may have ended the route under us.
    if (forced && !ForcedRouteActive) return;
    if (index == c || index == start) return;
  }
}

void Character::RunJump(const MoveRoute& route, int32_t& index, int32_t commandIndex,
                             uint8_t savedDirection, uint8_t savedFacing) {
  const int32_t size = static_cast<int32_t>(route.Count());
  ++index;
  int64_t tx = X, ty = Y;
  for (;;) {
    if (index >= size) return;
    const int32_t code = route.Commands[static_cast<size_t>(index)].Code;
    ++index;
    if (code == kRouteJumpEnd) break;
    // Inside a jump, moves only turn the character; each of them moves the landing one tile.
    if (code >= 0 && code <= 10) {
      switch (code) {
        case 8:
          FaceRandomDirection();
          break;
        case 9:
          FaceHero();
          break;
        case 10:
          FaceAwayFromHero();
          break;
        default:
          Direction = static_cast<uint8_t>(code);
          break;
      }
    } else if (code >= kRouteFirstTurn && code <= kRouteLastTurn) {
      Direction = Facing;
      TurnByCode(code);
      Facing = Direction;
    }
    if (code >= 0 && code < kRouteFirstTurn) {
      tx += DeltaX(Direction);
      ty += DeltaY(Direction);
    }
  }
  StopLimit = StopTable(Frequency);
  if (Jump(tx, ty)) return;
  if (route.Skip) {
    Direction = savedDirection;
    Facing = savedFacing;
  } else {
    index = commandIndex;
  }
}

bool Character::Jump(int64_t x, int64_t y) {
  FaceToward(x, y);
  if (x != X || y != Y) {
    if (!FixedDirection) Facing = Direction;
    // Off the map (past an edge, or beyond what a tile number can hold) is no landing.
    if (x < INT32_MIN || x > INT32_MAX - 1 || y < INT32_MIN || y > INT32_MAX) return false;
    if (!CanMove(kNoSource, 0, static_cast<int32_t>(x), static_cast<int32_t>(y))) return false;
  }
  const GameMap& map = Map();
  const int64_t wx = map.WrapX(x), wy = map.WrapY(y);
  JumpFromX = static_cast<int32_t>(wx + X - x);
  JumpFromY = static_cast<int32_t>(wy + Y - y);
  Jumping = true;
  Remaining = kStepUnits;
  X = static_cast<int32_t>(wx);
  Y = static_cast<int32_t>(wy);
  return true;
}

}  // namespace veskan
