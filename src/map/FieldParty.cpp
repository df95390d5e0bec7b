#include "map/FieldParty.h"

#include "input/MultiInput.h"
#include "map/LGD_Map.h"

namespace veskan {
namespace {

constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};
// The passage bit of travel in each direction (up, right, down, left).
constexpr int kTravelBit[4] = {3, 2, 0, 1};

int DirectionOfInput(int32_t input) {
  switch (input) {
    case 8:
      return TFieldParty::kUp;
    case 6:
      return TFieldParty::kRight;
    case 2:
      return TFieldParty::kDown;
    case 4:
      return TFieldParty::kLeft;
    default:
      return -1;
  }
}

}  // namespace

void TFieldParty::Reset() {
  MapId = X = Y = 0;
  Direction = kDown;
  PanX = TLcfgMap::kPartyPanX;
  PanY = TLcfgMap::kPartyPanY;
  progress_ = 0;
}

void TFieldParty::MoveTo(int32_t mapId, int32_t x, int32_t y) {
  progress_ = 0;
  X = x;
  Y = y;
  // Map 0 is never loaded, so asking for it reports the missing map.
  if (mapId != MapId || mapId == 0) {
    MapId = mapId;
    map_.LoadCurrentMap(true);
    return;
  }
  map_.SetViewX(static_cast<int32_t>(int64_t{X} * TLcfgMap::kUnitsPerTile - PanX));
  map_.SetViewY(static_cast<int32_t>(int64_t{Y} * TLcfgMap::kUnitsPerTile - PanY));
}

void TFieldParty::Update() {
  if (progress_ > 0) {
    ContinueStep();
    return;
  }
  const int direction = input_ ? DirectionOfInput(input_->Direction) : -1;
  if (direction >= 0) BeginStep(direction);
}

void TFieldParty::BeginStep(int direction) {
  Direction = direction;
  const int64_t nx = map_.WrapX(int64_t{X} + kDx[direction]);
  const int64_t ny = map_.WrapY(int64_t{Y} + kDy[direction]);
  if (!Through) {
    if (!map_.IsOnMap(nx, ny)) return;
    const int bit = kTravelBit[direction];
    const int opposite = kTravelBit[(direction + 2) & 3];
    if (!map_.IsPassable(X, Y, 0, bit) ||
        !map_.IsPassable(static_cast<int32_t>(nx), static_cast<int32_t>(ny), 0, opposite))
      return;
  }
  // The party stands on the new tile at once and is drawn behind it until the step ends.
  X = static_cast<int32_t>(nx);
  Y = static_cast<int32_t>(ny);
  progress_ = TLcfgMap::kUnitsPerTile;
  ContinueStep();
}

void TFieldParty::ContinueStep() {
  progress_ -= kStepUnits;
  FollowWithView(Direction, kStepUnits);
}

void TFieldParty::FollowWithView(int direction, int32_t n) {
  // The view moves with the party while the party is at its pan position on that axis.
  switch (direction) {
    case kRight:
      if (RealX() - map_.ViewX > PanX) map_.ScrollRight(n);
      break;
    case kLeft:
      if (RealX() - map_.ViewX < PanX) map_.ScrollLeft(n);
      break;
    case kDown:
      if (RealY() - map_.ViewY > PanY) map_.ScrollDown(n);
      break;
    case kUp:
      if (RealY() - map_.ViewY < PanY) map_.ScrollUp(n);
      break;
  }
}

int64_t TFieldParty::RealX() const {
  int64_t x = int64_t{X} * TLcfgMap::kUnitsPerTile - int64_t{kDx[Direction]} * progress_;
  if (map_.LoopsHorizontally()) {
    // Measured from the view, the nearer copy of the party on a repeating map.
    const int64_t w = int64_t{map_.Width()} * TLcfgMap::kUnitsPerTile;
    int64_t d = FloorMod(x - map_.ViewX, w);
    if (d > w - TLcfgMap::kUnitsPerTile) d -= w;
    x = map_.ViewX + d;
  }
  return x;
}

int64_t TFieldParty::RealY() const {
  int64_t y = int64_t{Y} * TLcfgMap::kUnitsPerTile - int64_t{kDy[Direction]} * progress_;
  if (map_.LoopsVertically()) {
    const int64_t h = int64_t{map_.Height()} * TLcfgMap::kUnitsPerTile;
    int64_t d = FloorMod(y - map_.ViewY, h);
    if (d > h - TLcfgMap::kUnitsPerTile) d -= h;
    y = map_.ViewY + d;
  }
  return y;
}

int TFieldParty::ScreenX() const { return static_cast<int>((RealX() - map_.ViewX) / 16 + 8); }
int TFieldParty::ScreenY() const { return static_cast<int>((RealY() - map_.ViewY) / 16 + 16); }

}  // namespace veskan
