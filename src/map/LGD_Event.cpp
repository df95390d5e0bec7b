/*
 * Plays one map event by its active page. SelectPage picks the page and TakePage copies its look
 * and movement into the character, after which Update runs a parallel page's commands and then the
 * base character's frame. DecideMove puts a forced route first, then autorun and touch starts, and
 * the page's own movement last. Starting an event here only sets flags; the commands of pages that
 * are not parallel are run elsewhere. Since commands can change or remove the page, page_ is
 * tested again after steps that may run them.
 */
#include "map/LGD_Event.h"

#include "data/LD_Event.h"
#include "map/LGD_Map.h"
#include "script/LGD_Scripter.h"
#include "shell/Random.h"

namespace veskan {

// The map event is held by reference and page_ points into its pages, so it must outlive this
// object.
TLcfgEventItem::TLcfgEventItem(TCharacterHost& host, const TLcfEventItem& mapEvent, int32_t mapId)
    : TLcfgCharacter(host), mapEvent_(mapEvent), mapId_(mapId) {
  if (GameContext* game = host.Game()) {
    interpreter_ = std::make_unique<TLcfgRegularScripter>(*game);
    interpreter_->Owner = this;
    interpreter_->TraceName = "event:" + std::to_string(mapEvent.Id);
  }
  TLcfgEventItem::Reset();
}

TLcfgEventItem::~TLcfgEventItem() = default;

void TLcfgEventItem::Reset() {
  TLcfgCharacter::Reset();
  Id = mapEvent_.Id;
  MapId = mapId_;
  X = mapEvent_.X;
  Y = mapEvent_.Y;
  PageRouteIndex = 0;
  Started = StartedByKey = false;
  // Forgetting the page makes SelectPage take it afresh; otherwise the same page would count as
  // unchanged and its sprite, speed and the rest would not be applied over the base reset.
  page_ = nullptr;
  if (interpreter_) interpreter_->Reset();
  SelectPage();
}

void TLcfgEventItem::BindChunk(uint32_t id, TCatalogVarData& d, bool reading) {
  switch (id) {
    case 101:
      d.Boolean("started", Started);
      break;
    case 102:
      d.Integer("page_route_index", PageRouteIndex);
      break;
    case 103:
      d.Boolean("started_by_key", StartedByKey);
      break;
    case 108:
      if (interpreter_) d.Record("interpreter", *interpreter_);
      break;
    default:
      TLcfgCharacter::BindChunk(id, d, reading);
      break;
  }
}

void TLcfgEventItem::ReadFromStream(TCatalogReader& in) {
  TLcfgCharacter::ReadFromStream(in);
  // The id comes from the map event, whatever the stream held. If the conditions then give the
  // page already held, the state just read stays; a different page is taken over it.
  Id = mapEvent_.Id;
  SelectPage();
}

int32_t TLcfgEventItem::PageId() const { return page_ ? page_->Id : 0; }

int TLcfgEventItem::PageTrigger() const { return page_ ? page_->Trigger : kNoPage; }

void TLcfgEventItem::SelectPage() {
  const TLcfEventPageItem* chosen = nullptr;
  // The highest page id whose conditions hold; ids below 1 are no pages.
  for (const TLcfEventPageItem& p : mapEvent_.Pages)
    if (p.Id >= 1 && (!chosen || p.Id > chosen->Id) && Host().PageConditionHolds(p.Condition)) chosen = &p;
  if (!chosen) {
    if (page_ && interpreter_) interpreter_->Reset();
    Started = false;
    Running = false;
    page_ = nullptr;
    // Without a page the event blocks nobody; TakePage restores the value from RouteThrough.
    Through = true;
    return;
  }
  if (chosen == page_) return;
  TakePage(*chosen);
}

void TLcfgEventItem::TakePage(const TLcfEventPageItem& page) {
  const TLcfEventPageItem* previous = page_;
  page_ = &page;
  Started = false;
  Running = false;
  SpriteName = page.SpriteName;
  SpriteIndex = page.SpriteIndex;
  const uint8_t direction = page.SpriteDirection & 3;
  // An event in mid-step keeps its direction, and so does one whose new page shows the same
  // direction and pattern as the last, so a turn made during play survives the change.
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
  // Unlike the test above, this applies in mid-step too, as a fixed sprite must show the page's
  // direction.
  if (FixedDirection) Facing = direction;
  const int32_t stop = StopTable(Frequency);
  // With a stop of 100, a draw of 0 gives 3 * 100 / 5 = 60 and a draw of 3 gives 120; a custom
  // route waits 50.
  if (page.MoveType == TLcfEventPageItem::kMoveRandom)
    StopLimit = (Host().Random().Next(4) + 3) * stop / 5;
  else if (page.MoveType == TLcfEventPageItem::kMoveCustom)
    StopLimit = stop / 2;
  else
    StopLimit = stop;
  // A page with the same route commands carries on where the previous page had got to.
  if (!previous || !previous->MoveRoute.SameCommands(page.MoveRoute)) PageRouteIndex = 0;
  Through = RouteThrough;
  // A parallel process of the previous page stops.
  if (interpreter_) interpreter_->Reset();
}

void TLcfgEventItem::Start() {
  if (!Active || Started || !page_) return;
  // A list of one command or none does not start the event.
  if (page_->Commands.Count() <= 1) return;
  Started = Running = true;
  if (page_->Trigger == TLcfEventPageItem::kTriggerAutorun || page_->Trigger == TLcfEventPageItem::kTriggerParallel ||
      FixedDirection || AnimationType == kAnimSpin)
    return;
  // The sprite turns toward the party; the direction stays, so the event turns back at the end.
  const uint8_t direction = Direction;
  // FaceHero works on Direction, so its result is copied to Facing before the old direction is put
  // back.
  FaceHero();
  Facing = Direction;
  Direction = direction;
}

void TLcfgEventItem::StartFromParty(bool byKey) {
  Start();
  StartedByKey = byKey;
}

// Serves events above or below the party's layer, which can share its tile. A party on a forced
// route does not set them off.
bool TLcfgEventItem::CheckTouchHere() {
  if (Host().EventRunning() || !page_) return false;
  const TLcfgCharacter& party = Host().Hero();
  if (party.X != X || party.Y != Y || DrawLayer == kLayerSame || page_->Trigger != TLcfEventPageItem::kTriggerEventTouch ||
      party.ForcedRouteActive)
    return false;
  StopCount = 0;
  Start();
  StartedByKey = false;
  return true;
}

// The counterpart for events on the party's own layer: it looks at the next tile instead.
// Coordinates are widened before adding so the sum cannot overflow, then wrapped for looping maps.
bool TLcfgEventItem::CheckTouchAhead() {
  if (Host().EventRunning() || !page_) return false;
  const TLcfgMap& map = Map();
  const int64_t x = map.WrapX(int64_t{X} + DeltaX(Direction)), y = map.WrapY(int64_t{Y} + DeltaY(Direction));
  const TLcfgCharacter& party = Host().Hero();
  if (party.X != x || party.Y != y || DrawLayer != kLayerSame || page_->Trigger != TLcfEventPageItem::kTriggerEventTouch)
    return false;
  // The event must wait out its StopLimit again before it moves by its page.
  StopCount = 0;
  Start();
  StartedByKey = false;
  return true;
}

void TLcfgEventItem::Move(int direction) {
  TLcfgCharacter::Move(direction);
  // No step began, so the party may be what stands in the way.
  if (Remaining == 0) CheckTouchAhead();
}

void TLcfgEventItem::UpdateFacing() {
  if (page_ && page_->AnimationType == kAnimSpin) return;
  TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::Update() {
  if (!Active || !page_) {
    // The base update is skipped, so the frame has to be marked as done here.
    UpdatedThisFrame = true;
    return;
  }
  if (page_->Trigger == TLcfEventPageItem::kTriggerParallel && interpreter_) {
    if (!interpreter_->IsRunning()) interpreter_->StartList(Id, page_->Commands);
    interpreter_->RunParallelFrame();
    // The run may have changed the page (a switch) or erased the event.
    if (!Active || !page_) {
      UpdatedThisFrame = true;
      return;
    }
  }
  TLcfgCharacter::Update();
}

void TLcfgEventItem::Draw(TVireonBoard& board) {
  if (page_) TLcfgCharacter::Draw(board);
}

void TLcfgEventItem::DecideMove() {
  if (!page_) return;
  RunRoute(ForcedRoute, ForcedRouteIndex, true);
  // The forced route may have cost the event its page, hence the fresh test.
  if (page_ && page_->Trigger == TLcfEventPageItem::kTriggerAutorun) {
    Start();
    StartedByKey = false;
  }
  if (Remaining > 0) return;
  CheckTouchHere();
  if (!page_) return;
  if (Running || ForcedRouteActive || page_->MoveType == TLcfEventPageItem::kMoveFixed || StopCount < StopLimit)
    return;
  // While another event runs, page movement waits unless the message settings let events go on.
  if (Host().EventRunning() && !Host().MessageKeepsEventsRunning()) return;
  MoveByPage();
}

// Expects an active page, which DecideMove has checked.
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
        // Stays put and begins the next wait partway: with a limit of 60, a draw of 45 leaves 15
        // to go.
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
      // With a stop of 100, a blocked event turns back only once its count reaches 120.
      if (Remaining == 0 && StopCount >= stop + 20) {
        TurnAround();
        Move(Direction);
      }
      break;
    }
    case TLcfEventPageItem::kMoveToward:
    case TLcfEventPageItem::kMoveAway: {
      // Off screen the draw is 0, so the event wanders without regard to the party. On screen, 1
      // keeps the present direction.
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
      // Leaves at once, so the blocked handling and the new limit below do not apply to routes.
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
