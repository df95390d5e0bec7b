// The party's character: walking from the input, touching events, the action button's reach,
// boarding and leaving each vehicle, the airship's landing, panning and random encounters.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "game/SystemState.h"

namespace veskan::test {
namespace {

// Sea on columns 5 and beyond; the party on the shore at (4, 4).
struct SeaWorld : CharsWorld {
  // The shore is columns 0 to 4, so from (4, 4) one step right is water and one step left is land.
  SeaWorld() : CharsWorld(12, 10) {
    for (int y = 0; y < 10; ++y)
      for (int x = 5; x < 12; ++x) SetLower(x, y, kWater);
    // Tile edits have to come before Prepare; tests that change tiles later call it again before
    // anything moves.
    Prepare();
    Party().MoveTo(1, 4, 4);
  }
  // Sets the position directly, without a step or any check of the tile, so a second call simply
  // moves the same vehicle elsewhere.
  void Place(int type, int x, int y) {
    veskan::Vehicle& v = Vehicle(type);
    v.MapId = 1;
    v.X = x;
    v.Y = y;
  }
};

TEST(Party, WalksTheHeldDirectionOneTileAtATime) {
  CharsWorld w;
  w.Party().MoveTo(1, 2, 2);
  w.Hold(6);
  w.Frame();
  EXPECT_EQ(w.Party().X, 3);
  // X changes on the frame that starts the step, while Remaining runs down. The key is released so
  // that no second step starts: 1 + 7 frames finish exactly one tile.
  w.Hold(0);
  w.Frames(7);
  EXPECT_EQ(w.Party().Remaining, 0) << "speed 4: a tile in 8 frames";
  EXPECT_EQ(w.Party().X, 3);
  w.Hold(2);
  w.Frames(8);
  EXPECT_EQ(w.Party().Y, 3);
}

TEST(Party, TouchAndActionStartEventsByLayer) {
  CharsWorld w;
  w.Party().MoveTo(1, 2, 2);
  // The party's direction is not set here, so (2, 3) lies in front only because a fresh party
  // faces down.
  TestEvent& below = w.AddEvent(2, 2, 0);
  below.Trigger = 0;
  TestEvent& ahead = w.AddEvent(2, 3, 1);
  ahead.Trigger = 0;
  TestEvent& touch = w.AddEvent(3, 2, 1);
  touch.Trigger = 1;
  w.Press(liDecision);
  w.Frame();
  EXPECT_EQ(below.Starts, 1) << "layer 0 under the party starts with the key";
  EXPECT_EQ(ahead.Starts, 1) << "layer 1 in front";
  EXPECT_TRUE(ahead.LastByKey);
  EXPECT_EQ(touch.Starts, 0);
  // The touch event shares the party's layer and blocks its tile, so it has to start from the
  // failed step, without the decision key.
  w.Hold(6);
  w.Frame();
  EXPECT_EQ(touch.Starts, 1) << "bumping into a hero-touch event";
  EXPECT_FALSE(touch.LastByKey);
}

TEST(Party, CounterExtendsTheActionButtonUpToFourTiles) {
  // The clerk stands one tile past the counters. With the party at x 0, three counters put it at x
  // 4, the last tile reached; four put it at x 5, out of reach.
  for (int counters : {1, 3, 4}) {
    CharsWorld w(12, 3);
    w.Party().MoveTo(1, 0, 1);
    w.Party().Direction = w.Party().Facing = Character::kRight;
    for (int x = 1; x <= counters; ++x) w.SetUpper(x, 1, kCounter);
    w.Prepare();
    TestEvent& clerk = w.AddEvent(counters + 1, 1);
    w.Press(liDecision);
    w.Frame();
    EXPECT_EQ(clerk.Starts, counters < 4 ? 1 : 0) << counters << " counters";
  }
}

TEST(Party, StepEndStartsTouchEventsOnTheTile) {
  CharsWorld w;
  w.Party().MoveTo(1, 2, 2);
  TestEvent& mat = w.AddEvent(3, 2, 0);
  mat.Trigger = 1;
  // Four of a step's eight frames leave the party halfway. Its X is already that of the mat, yet
  // the event must wait until the step ends.
  w.Hold(6);
  w.Frames(4);
  EXPECT_EQ(mat.Starts, 0);
  w.Hold(0);
  w.Frames(4);
  EXPECT_EQ(mat.Starts, 1);
}

TEST(Vehicles, BoatIsBoardedSailsAndLeftOntoTheShore) {
  SeaWorld w;
  w.Place(Vehicle::kBoat, 5, 4);
  PartyCharacter& p = w.Party();
  p.Direction = p.Facing = Character::kRight;
  w.Press(liDecision);
  w.Frame();
  EXPECT_TRUE(p.Boarding);
  EXPECT_EQ(p.Vehicle, Vehicle::kBoat);
  // Boarding is a step onto the boat's tile, so Boarding holds first and Aboard only follows once
  // the party has arrived.
  w.Frames(16);
  EXPECT_TRUE(p.Aboard);
  EXPECT_FALSE(p.Boarding);
  EXPECT_EQ(w.Field->VehicleMusic, std::vector<int32_t>{Vehicle::kBoat});
  w.Hold(6);
  w.Frames(8);
  EXPECT_EQ(p.X, 6);
  EXPECT_EQ(w.Vehicle(Vehicle::kBoat).X, 6) << "the boat carries the party";
  // One tile back brings the boat to x 5. The key stays down well beyond that step to show that
  // land at x 4 keeps stopping it.
  w.Hold(4);
  w.Frames(32);
  EXPECT_EQ(p.X, 5) << "the boat does not sail onto land";
  w.Hold(0);
  // The party leaves toward the tile it faces, here (4, 4). The boat stays behind at x 5 while the
  // party steps off.
  p.Direction = p.Facing = Character::kLeft;
  w.Press(liDecision);
  w.Frame();
  EXPECT_FALSE(p.Aboard);
  EXPECT_TRUE(p.Leaving);
  w.Frames(16);
  EXPECT_EQ(p.X, 4);
  EXPECT_FALSE(p.Leaving);
  EXPECT_EQ(w.Vehicle(Vehicle::kBoat).X, 5);
  EXPECT_EQ(w.Vehicle(Vehicle::kBoat).Facing, Character::kLeft);
  EXPECT_EQ(w.Field->MusicResumes, 1);
}

TEST(Vehicles, ShipWinsOverBoatOnTheSameTile) {
  SeaWorld w;
  w.Place(Vehicle::kBoat, 5, 4);
  w.Place(Vehicle::kShip, 5, 4);
  w.Party().Direction = w.Party().Facing = Character::kRight;
  w.Press(liDecision);
  w.Frame();
  EXPECT_EQ(w.Party().Vehicle, Vehicle::kShip);
}

TEST(Vehicles, NoBoardingWithoutAVehicleInFrontOrAcrossAWall) {
  SeaWorld w;
  w.Place(Vehicle::kBoat, 5, 5);
  w.Party().Direction = w.Party().Facing = Character::kRight;
  w.Press(liDecision);
  w.Frame();
  EXPECT_FALSE(w.Party().Boarding);
  // The boat at (5, 5) was only diagonal to the party. Now it is straight ahead, so what stops the
  // boarding is the tile under the party.
  w.Place(Vehicle::kBoat, 5, 4);
  w.SetUpper(4, 4, kNoEnterFromLeft);  // cannot be left towards the right either
  w.SetUpper(4, 4, kBlock);
  w.Prepare();
  w.Press(liDecision);
  w.Frame();
  EXPECT_FALSE(w.Party().Boarding);
}

TEST(Vehicles, AirshipRisesFliesAndLandsOnlyWhereAllowed) {
  SeaWorld w;
  // The airship is boarded from its own tile, not from the one in front, so there is no step and
  // one frame is enough to be aboard.
  w.Place(Vehicle::kAirship, 4, 4);
  PartyCharacter& p = w.Party();
  Vehicle& air = w.Vehicle(Vehicle::kAirship);
  w.Press(liDecision);
  w.Frame();
  ASSERT_TRUE(p.Aboard);
  EXPECT_TRUE(p.Flying);
  EXPECT_TRUE(air.Flying);
  w.Hold(6);
  w.Frames(32);
  EXPECT_EQ(p.X, 4) << "no moving while rising";
  EXPECT_EQ(air.AscentCount, 0);
  // The key is still held from the rise, so the party moves as soon as AscentCount has reached 0.
  w.Frames(4);
  EXPECT_EQ(p.X, 5) << "the airship passes over the sea, a tile in 4 frames";
  w.Hold(0);
  w.Press(liDecision);
  w.Frame();
  EXPECT_EQ(air.DescentCount, 256) << "the landing starts";
  // A descent counts 256 down in 32 frames, 8 a frame. The landing tile is judged at the end,
  // which is why a full new rise starts only now.
  w.Frames(32);
  EXPECT_TRUE(p.Flying) << "the sea is no landing: it rises again";
  EXPECT_EQ(air.AscentCount, 256);
  // The second rise has to finish before the airship can move back over the shore.
  w.Frames(32);
  w.Hold(4);
  w.Frames(4);
  w.Hold(0);
  EXPECT_EQ(p.X, 4);
  w.Press(liDecision);
  // One frame takes the key and starts the landing, and 32 more bring the airship down.
  w.Frames(33);
  EXPECT_FALSE(p.Flying);
  EXPECT_FALSE(p.Aboard);
  EXPECT_EQ(p.Facing, Character::kDown);
  EXPECT_EQ(air.X, 4);
  EXPECT_FALSE(air.Flying);
}

TEST(Vehicles, AirshipRefusesToLandOnEventsAndOtherVehicles) {
  SeaWorld w;
  w.Party().MoveTo(1, 2, 2);
  w.Place(Vehicle::kAirship, 2, 2);
  PartyCharacter& p = w.Party();
  // The flight is set up by hand, with party and airship on one tile, so that CanLandAirship can
  // be asked directly. Each obstacle is removed before the next one comes, so each refusal has a
  // single cause.
  p.Vehicle = Vehicle::kAirship;
  p.Aboard = p.Flying = w.Vehicle(Vehicle::kAirship).Flying = true;
  EXPECT_TRUE(p.CanLandAirship());
  w.Place(Vehicle::kBoat, 2, 2);
  EXPECT_FALSE(p.CanLandAirship());
  w.Place(Vehicle::kBoat, 8, 8);
  // Even an event on layer 0, which a walker could step onto, prevents a landing; without a page
  // it no longer counts.
  TestEvent& e = w.AddEvent(2, 2, 0);
  EXPECT_FALSE(p.CanLandAirship());
  e.Page = false;
  EXPECT_TRUE(p.CanLandAirship());
  w.SetLower(2, 2, kNoLanding);
  w.Prepare();
  EXPECT_FALSE(p.CanLandAirship());
}

TEST(Vehicles, InTheAirNoEventsAreTouchedAndNoEncountersCounted) {
  SeaWorld w;
  w.Tree.FindOrCreate(1).EncounterSteps = 1;
  w.Place(Vehicle::kAirship, 4, 4);
  TestEvent& e = w.AddEvent(4, 4, 0);
  e.Trigger = 0;
  w.Press(liDecision);
  w.Frame();
  ASSERT_TRUE(w.Party().Flying);
  // The press that boards may also start the event under the party, so later starts are compared
  // with this count and not with 0.
  const int startsAfterBoarding = e.Starts;
  w.Frames(32);
  w.Hold(2);
  w.Frames(64);
  EXPECT_EQ(e.Starts, startsAfterBoarding);
  // Encounters are random, so an empty battle list could be luck; progress still at 0 shows that
  // no step was counted.
  EXPECT_EQ(w.Party().EncounterProgress, 0);
  EXPECT_TRUE(w.Field->Battles.empty());
}

TEST(Panning, StopsChangingWhereTheViewStops) {
  CharsWorld w(40, 30);
  PartyCharacter& p = w.Party();
  p.MoveTo(1, 20, 15);
  // A tile is 256 units: 5 tiles are 1280, and 40 frames make that 32 a frame. Panning right
  // lowers PanX from its resting 2304 and raises ViewX by the same amount.
  p.PanScreen(Character::kRight, 5, 4);
  EXPECT_EQ(p.PanFramesLeft(), 40);
  w.Frames(40);
  EXPECT_EQ(p.PanX, 2304 - 1280);
  EXPECT_EQ(w.Map->ViewX, 20 * 256 - 2304 + 1280);
  p.ResetPan(6);
  w.Frames(10);
  EXPECT_EQ(p.PanX, 2304);
  // The request is 30 tiles, 7680 units, but the view starts at 20 * 256 - 2304 = 2816 and can
  // move only that far left. PanX therefore ends at 2304 + 2816 = 5120, short of its target, and
  // frames remain.
  p.PanScreen(Character::kLeft, 30, 6);
  w.Frames(60);
  EXPECT_EQ(w.Map->ViewX, 0);
  EXPECT_EQ(p.PanX, 20 * 256) << "the pan offset stops with the view at the edge";
  EXPECT_GT(p.PanFramesLeft(), 0);
}

TEST(Panning, ZeroSpeedFromASaveStillMoves) {
  CharsWorld w(40, 30);
  PartyCharacter& p = w.Party();
  // A speed of 0 would never cover the distance, so it counts as one unit a frame: 256 units take
  // 256 frames.
  p.PanSpeed = 0;
  p.PanTargetY = p.PanY - 256;
  EXPECT_EQ(p.PanFramesLeft(), 256);
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

// The field's own hooks write through to the runtime system state.
TEST(FieldHooks, VehicleMusicAndRouteSwitchesGoThroughTheSystemState) {
  SeaWorld w;
  SystemState system;
  // This is a second set of characters on the same map, apart from the one in w, so its party and
  // boat need their own positions.
  FieldCharacters field(*w.Map, w.Random);
  field.System = &system;
  field.Input = &w.Input;
  field.Data = &w.Db;
  PartyCharacter& p = *field.Party;
  p.MapId = 1;
  p.X = p.Y = 4;
  p.Direction = p.Facing = Character::kRight;
  Vehicle& boat = field.Vehicle(Vehicle::kBoat);
  boat.MapId = 1;
  boat.X = 5;
  boat.Y = 4;
  MusicRecord town;
  town.Name = "Town";
  // The music has to be playing before the party boards, since boarding stores it as FieldMusic
  // and leaving brings it back.
  system.PlayMusic(town);
  ASSERT_TRUE(p.BoardOrLeave());
  EXPECT_EQ(system.FieldMusic.Name, "Town");
  // No field-wide frame runs here, so the loop clears UpdatedThisFrame itself before each Update;
  // eight updates complete the one-tile step.
  for (int i = 0; i < 8; ++i) {
    p.UpdatedThisFrame = false;
    p.Update();
  }
  ASSERT_TRUE(p.Aboard);
  p.Direction = p.Facing = Character::kLeft;
  ASSERT_TRUE(p.BoardOrLeave());
  EXPECT_EQ(system.CurrentMusic.Name, "Town");
  EXPECT_EQ(system.CurrentMusic.FadeIn, 0);
  for (int i = 0; i < 8; ++i) {
    p.UpdatedThisFrame = false;
    p.Update();
  }
  EXPECT_EQ(p.X, 4);

  MoveRoute r = Route({32});
  // The route's single command turns on the switch named by SwitchId, and the result must show up
  // in the system state.
  r.Commands[0].SwitchId = 12;
  p.StartForcedRoute(r, 8);
  p.RunRoute(p.ForcedRoute, p.ForcedRouteIndex, true);
  EXPECT_TRUE(system.GetSwitch(12));
  system.MenuAllowed = false;
  EXPECT_FALSE(field.MenuAllowed());
}

}  // namespace
}  // namespace veskan::test
