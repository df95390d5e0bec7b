/*
 * Runs one map event by its active page. SelectPage chooses the page and TakePage copies its
 * settings into the character; page_ is null while no page's conditions hold, so code that reads
 * the page tests it first, and again after steps that can change it. Each frame Update runs a
 * parallel page's process before the base update, and DecideMove handles the forced route, the
 * start of the event and then the page's own movement. Start only sets flags and turns the sprite;
 * it runs no commands itself.
 */
#include "map/MapEvent.h"

#include "base/Random.h"
#include "data/EventRecord.h"
#include "game/GameContext.h"
#include "map/EventProcess.h"
#include "map/GameMap.h"

namespace veskan {

MapEvent::MapEvent(CharacterHost& host, const EventRecord& mapEvent, int32_t mapId)
    : Character(host), mapEvent_(mapEvent), mapId_(mapId) {
  // Without a game or a maker of processes process_ stays null, which is why its uses are guarded.
  // It has to be made before Reset, which clears it and selects the first page.
  if (GameContext* game = host.Game(); game && game->Processes)
    process_ = game->Processes->ForMapEvent(*game, *this);
  MapEvent::Reset();
}

MapEvent::~MapEvent() = default;

void MapEvent::Reset() {
  Character::Reset();
  Id = mapEvent_.Id;
  MapId = mapId_;
  X = mapEvent_.X;
  Y = mapEvent_.Y;
  PageRouteIndex = 0;
  Started = StartedByKey = false;
  // Forgetting the page makes SelectPage take its choice as new, even if it is the same page as
  // before.
  page_ = nullptr;
  if (process_) process_->Reset();
  SelectPage();
}

void MapEvent::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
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
      if (process_) d.Record("interpreter", process_->SavedState());
      break;
    default:
      Character::BindChunk(id, d, reading);
      break;
  }
}

void MapEvent::ReadFromStream(CatalogReader& in) {
  Character::ReadFromStream(in);
  // The id comes from the map's record, whatever the save held. The page is not saved as such but
  // found again from the conditions; if it is the page already active, the state just read stands.
  Id = mapEvent_.Id;
  SelectPage();
}

int32_t MapEvent::PageId() const { return page_ ? page_->Id : 0; }

int MapEvent::PageTrigger() const { return page_ ? page_->Trigger : kNoPage; }

void MapEvent::SelectPage() {
  const EventPageRecord* chosen = nullptr;
  // The highest page id whose conditions hold; ids below 1 are no pages.
  for (const EventPageRecord& p : mapEvent_.Pages)
    if (p.Id >= 1 && (!chosen || p.Id > chosen->Id) && Host().PageConditionHolds(p.Condition)) chosen = &p;
  if (!chosen) {
    if (page_ && process_) process_->Reset();
    Started = false;
    Running = false;
    page_ = nullptr;
    // An event without a page must not block the way; TakePage puts the route's own setting back.
    Through = true;
    return;
  }
  // Leaving early keeps the direction, the route position and the started flag when a refresh
  // changes nothing for this event.
  if (chosen == page_) return;
  TakePage(*chosen);
}

void MapEvent::TakePage(const EventPageRecord& page) {
  const EventPageRecord* previous = page_;
  page_ = &page;
  Started = false;
  Running = false;
  SpriteName = page.SpriteName;
  SpriteIndex = page.SpriteIndex;
  const uint8_t direction = page.SpriteDirection & 3;
  // An event in the middle of a step keeps its direction. So does one whose new page shows the
  // same direction and pattern, which lets it stay turned the way it had moved.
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
  if (page.MoveType == EventPageRecord::kMoveRandom)
    StopLimit = (Host().Random().Next(4) + 3) * stop / 5;
  else if (page.MoveType == EventPageRecord::kMoveCustom)
    StopLimit = stop / 2;
  else
    StopLimit = stop;
  // Pages with the same route commands carry on from the current command instead of starting the
  // route again.
  if (!previous || !previous->MoveRoute.SameCommands(page.MoveRoute)) PageRouteIndex = 0;
  Through = RouteThrough;
  // A parallel process of the previous page stops.
  if (process_) process_->Reset();
}

void MapEvent::Start() {
  if (!Active || Started || !page_) return;
  // A list of one command or none does not start the event.
  if (page_->Commands.Count() <= 1) return;
  Started = Running = true;
  if (page_->Trigger == EventPageRecord::kTriggerAutorun || page_->Trigger == EventPageRecord::kTriggerParallel ||
      FixedDirection || AnimationType == kAnimSpin)
    return;
  // The sprite turns toward the party; the direction stays, so the event turns back at the end.
  const uint8_t direction = Direction;
  FaceHero();
  Facing = Direction;
  Direction = direction;
}

void MapEvent::StartFromParty(bool byKey) {
  Start();
  StartedByKey = byKey;
}

// Covers events below or above the characters, which can share the party's tile; CheckTouchAhead
// covers those on the same layer, which meet it on the tile in front.
bool MapEvent::CheckTouchHere() {
  if (Host().EventRunning() || !page_) return false;
  const Character& party = Host().Hero();
  if (party.X != X || party.Y != Y || DrawLayer == kLayerSame || page_->Trigger != EventPageRecord::kTriggerEventTouch ||
      party.ForcedRouteActive)
    return false;
  StopCount = 0;
  Start();
  StartedByKey = false;
  return true;
}

bool MapEvent::CheckTouchAhead() {
  if (Host().EventRunning() || !page_) return false;
  const GameMap& map = Map();
  // The sum is made in 64 bits so that it cannot overflow before it is wrapped.
  const int64_t x = map.WrapX(int64_t{X} + DeltaX(Direction)), y = map.WrapY(int64_t{Y} + DeltaY(Direction));
  const Character& party = Host().Hero();
  if (party.X != x || party.Y != y || DrawLayer != kLayerSame || page_->Trigger != EventPageRecord::kTriggerEventTouch)
    return false;
  StopCount = 0;
  Start();
  StartedByKey = false;
  return true;
}

void MapEvent::Move(int direction) {
  Character::Move(direction);
  // Nothing left to move after a move means the step was blocked, perhaps by the party.
  if (Remaining == 0) CheckTouchAhead();
}

void MapEvent::UpdateFacing() {
  if (page_ && page_->AnimationType == kAnimSpin) return;
  Character::UpdateFacing();
}

void MapEvent::Update() {
  if (!Active || !page_) {
    // The mark is set even when nothing is done, so that others checking it do not ask for the
    // update again.
    UpdatedThisFrame = true;
    return;
  }
  if (page_->Trigger == EventPageRecord::kTriggerParallel && process_) {
    // A process that has finished is started again on the next update, so a parallel page repeats
    // for as long as it is active.
    if (!process_->IsRunning()) process_->Start(Id, page_->Commands);
    process_->RunParallelFrame();
    // The run may have changed the page (a switch) or erased the event.
    if (!Active || !page_) {
      UpdatedThisFrame = true;
      return;
    }
  }
  Character::Update();
}

void MapEvent::Draw(ScreenBoard& board) {
  if (page_) Character::Draw(board);
}

void MapEvent::DecideMove() {
  if (!page_) return;
  RunRoute(ForcedRoute, ForcedRouteIndex, true);
  if (page_ && page_->Trigger == EventPageRecord::kTriggerAutorun) {
    Start();
    StartedByKey = false;
  }
  if (Remaining > 0) return;
  CheckTouchHere();
  // The route or the start may have taken the page away, and the tests below read it.
  if (!page_) return;
  if (Running || ForcedRouteActive || page_->MoveType == EventPageRecord::kMoveFixed || StopCount < StopLimit)
    return;
  if (Host().EventRunning() && !Host().MessageKeepsEventsRunning()) return;
  MoveByPage();
}

void MapEvent::MoveByPage() {
  const uint8_t before = Direction;
  Random& random = Host().Random();
  const int32_t stop = StopTable(Frequency);
  switch (page_->MoveType) {
    case EventPageRecord::kMoveRandom: {
      const int32_t r = random.Next(10);
      // Of ten draws, 0 and 1 turn left, 2 and 3 right, 4 turns around and 5 to 7 go straight on;
      // 8 and 9 pause instead of stepping.
      if (r <= 1)
        TurnLeft();
      else if (r <= 3)
        TurnRight();
      else if (r == 4)
        TurnAround();
      else if (r >= 8) {
        // The pause starts part of the way through the wait: with a limit of 100, a draw of 40
        // leaves 60 to go.
        StopCount = random.Next(StopLimit);
        return;
      }
      Move(Direction);
      break;
    }
    case EventPageRecord::kMoveVertical:
    case EventPageRecord::kMoveHorizontal: {
      const bool vertical = page_->MoveType == EventPageRecord::kMoveVertical;
      if (vertical && Direction != kUp && Direction != kDown) Direction = kDown;
      if (!vertical && Direction != kLeft && Direction != kRight) Direction = kRight;
      Move(Direction);
      // With a table value of 60, a blocked event keeps trying ahead until StopCount reaches 80,
      // and only then tries the opposite way.
      if (Remaining == 0 && StopCount >= stop + 20) {
        TurnAround();
        Move(Direction);
      }
      break;
    }
    case EventPageRecord::kMoveToward:
    case EventPageRecord::kMoveAway: {
      // Off the screen the direction is random. On it, 0 is random, 1 keeps the direction and the
      // other eight draws face toward or away from the party.
      const int32_t r = IsVisibleOnScreen() ? random.Next(10) : 0;
      if (r == 0)
        FaceRandomDirection();
      else if (r != 1 && page_->MoveType == EventPageRecord::kMoveToward)
        FaceHero();
      else if (r != 1)
        FaceAwayFromHero();
      Move(Direction);
      break;
    }
    case EventPageRecord::kMoveCustom:
      RunRoute(page_->MoveRoute, PageRouteIndex, false);
      // A custom route skips the handling of blocked steps and the new wait below.
      return;
    default:
      return;
  }
  if (Remaining == 0) {
    // A blocked event keeps facing the way it faced until it has waited well past its limit;
    // one that walked into the party and so started keeps facing the party while it runs.
    if (Started || StopCount >= stop + 60) {
      StopCount = 0;
    } else {
      Direction = before;
      if (!FixedDirection) Facing = before;
    }
    return;
  }
  // A step that succeeded sets the next wait, by the same formula as TakePage for these movement
  // types.
  StopLimit = page_->MoveType == EventPageRecord::kMoveRandom ? (random.Next(4) + 3) * stop / 5 : stop;
}

}  // namespace veskan
