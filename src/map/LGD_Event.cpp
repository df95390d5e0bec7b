#include "map/LGD_Event.h"

#include "data/LD_Event.h"
#include "shell/Random.h"

namespace veskan {

TLcfgEventItem::TLcfgEventItem(TCharacterHost& host, const TLcfEventItem& mapEvent, int32_t mapId)
    : TLcfgCharacter(host), mapEvent_(mapEvent), mapId_(mapId) {
  TLcfgEventItem::Reset();
}

void TLcfgEventItem::Reset() {
  TLcfgCharacter::Reset();
  Id = mapEvent_.Id;
  MapId = mapId_;
  X = mapEvent_.X;
  Y = mapEvent_.Y;
  PageRouteIndex = 0;
  page_ = nullptr;
  SelectPage();
}

int32_t TLcfgEventItem::PageId() const { return page_ ? page_->Id : 0; }

int TLcfgEventItem::PageTrigger() const { return page_ ? page_->Trigger : kNoPage; }

bool TLcfgEventItem::ConditionHolds(const TLcfEventCondition& condition) const { return condition.Flags == 0; }

void TLcfgEventItem::SelectPage() {
  const TLcfEventPageItem* chosen = nullptr;
  for (const TLcfEventPageItem& p : mapEvent_.Pages)
    if ((!chosen || p.Id > chosen->Id) && ConditionHolds(p.Condition)) chosen = &p;
  // Until the game state answers the conditions, an event whose pages all ask for some shows its
  // first page rather than vanishing.
  if (!chosen && mapEvent_.Pages.Count() > 0) chosen = mapEvent_.Pages.ItemAt(0);
  if (!chosen) {
    Running = false;
    page_ = nullptr;
    Through = true;
    return;
  }
  if (chosen == page_) return;
  TakePage(*chosen);
}

void TLcfgEventItem::TakePage(const TLcfEventPageItem& page) {
  const TLcfEventPageItem* previous = page_;
  page_ = &page;
  Running = false;
  SpriteName = page.SpriteName;
  SpriteIndex = page.SpriteIndex;
  const uint8_t direction = page.SpriteDirection & 3;
  if (Remaining == 0 &&
      (!previous || previous->SpriteDirection != page.SpriteDirection || previous->SpritePattern != page.SpritePattern))
    Direction = Facing = direction;
  if (page.AnimationType == kAnimFixed || page.AnimationType == kAnimSpin) Pattern = page.SpritePattern & 3;
  Transparency = page.SpriteTransparent ? 3 : 0;
  Frequency = ClampFrequency(page.MoveFrequency);
  DrawLayer = page.Layer <= kLayerAbove ? page.Layer : uint8_t{kLayerSame};
  OverlapForbidden = page.OverlapForbidden != 0;
  AnimationType = page.AnimationType <= kAnimSpin ? page.AnimationType : uint8_t{kAnimWalk};
  Speed = ClampSpeed(page.MoveSpeed);
  FixedDirection = AnimationType == kAnimFixedWalk || AnimationType == kAnimFixedStep || AnimationType == kAnimFixed;
  if (FixedDirection) Facing = direction;
  const int32_t stop = StopTable(Frequency);
  if (page.MoveType == TLcfEventPageItem::kMoveRandom)
    StopLimit = (Host().Random().Next(4) + 3) * stop / 5;
  else if (page.MoveType == TLcfEventPageItem::kMoveCustom)
    StopLimit = stop / 2;
  else
    StopLimit = stop;
  if (!previous || !previous->MoveRoute.SameCommands(page.MoveRoute)) PageRouteIndex = 0;
  Through = RouteThrough;
}

void TLcfgEventItem::UpdateFacing() {
  if (page_ && page_->AnimationType == kAnimSpin) return;
  TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::Update() {
  if (!Active || !page_) {
    UpdatedThisFrame = true;
    return;
  }
  TLcfgCharacter::Update();
}

void TLcfgEventItem::Draw(TVireonBoard& board) {
  if (page_) TLcfgCharacter::Draw(board);
}

void TLcfgEventItem::DecideMove() {
  if (!page_) return;
  RunRoute(ForcedRoute, ForcedRouteIndex, true);
  if (Remaining > 0) return;
  if (Running || ForcedRouteActive || page_->MoveType == TLcfEventPageItem::kMoveFixed || StopCount < StopLimit)
    return;
  if (Host().EventRunning() && !Host().MessageKeepsEventsRunning()) return;
  MoveByPage();
}

void TLcfgEventItem::MoveByPage() {
  const uint8_t before = Direction;
  TRandom& random = Host().Random();
  const int32_t stop = StopTable(Frequency);
  switch (page_->MoveType) {
    case TLcfEventPageItem::kMoveRandom: {
      const int32_t r = random.Next(10);
      if (r <= 1)
        TurnLeft();
      else if (r <= 3)
        TurnRight();
      else if (r == 4)
        TurnAround();
      else if (r >= 8) {
        StopCount = random.Next(StopLimit);
        return;
      }
      Move(Direction);
      break;
    }
    case TLcfEventPageItem::kMoveVertical:
    case TLcfEventPageItem::kMoveHorizontal: {
      const bool vertical = page_->MoveType == TLcfEventPageItem::kMoveVertical;
      if (vertical && Direction != kUp && Direction != kDown) Direction = kDown;
      if (!vertical && Direction != kLeft && Direction != kRight) Direction = kRight;
      Move(Direction);
      if (Remaining == 0 && StopCount >= stop + 20) {
        TurnAround();
        Move(Direction);
      }
      break;
    }
    case TLcfEventPageItem::kMoveToward:
    case TLcfEventPageItem::kMoveAway: {
      const int32_t r = IsVisibleOnScreen() ? random.Next(10) : 0;
      if (r == 0)
        FaceRandomDirection();
      else if (r != 1 && page_->MoveType == TLcfEventPageItem::kMoveToward)
        FaceHero();
      else if (r != 1)
        FaceAwayFromHero();
      Move(Direction);
      break;
    }
    case TLcfEventPageItem::kMoveCustom:
      RunRoute(page_->MoveRoute, PageRouteIndex, false);
      return;
    default:
      return;
  }
  if (Remaining == 0) {
    // A blocked event keeps facing the way it faced until it has waited well past its limit.
    if (StopCount >= stop + 60) {
      StopCount = 0;
    } else {
      Direction = before;
      if (!FixedDirection) Facing = before;
    }
    return;
  }
  StopLimit = page_->MoveType == TLcfEventPageItem::kMoveRandom ? (random.Next(4) + 3) * stop / 5 : stop;
}

}  // namespace veskan
