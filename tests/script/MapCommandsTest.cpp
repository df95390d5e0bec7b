// The map commands as games use them: teleports with their transitions, memorized places,
// pans, move routes for every kind of character, tile substitution and stored tile ids, and the
// common events that run by their switches.
#include <gtest/gtest.h>

#include "MapScriptFixture.h"
#include "base/Errors.h"

namespace veskan::test {
namespace {

// Runs map command lists frame by frame and checks the party, view, variables and trace they
// leave. Lists come either from events and common events added before Start, or from StartList on
// the main interpreter afterwards. The order matters: Start writes maps, tileset, common events
// and map tree to disk and builds the game from them, and Game() and the field can be used only
// after it. A trace entry reads frame, interpreter, event id, command index, code. Trace and
// TraceOf both use up the entries recorded so far, so a second call sees only what ran since the
// first.
constexpr uint8_t kAction = EventPageRecord::kTriggerAction;
constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
constexpr uint8_t kParallel = EventPageRecord::kTriggerParallel;
constexpr int kMarker = 12410;  // a comment: a command that only shows in the trace

// The text is a label for the reader of a list. Trace entries end in the command code and do not
// show it, so tests tell markers apart by their index.
EventCommand Marker(const std::string& text = "m") { return Cmd(kMarker, 0, {}, text); }

// --- Teleports

TEST(TeleportCommand, TransitionsTakeTheirFramesAndTheEventGoesOnWithoutItsEvent) {
  struct Case {
    int erase, show;
    uint64_t frames;  // frames the teleport command takes
  } cases[] = {
      {0, 0, 34 + 34},     // fade out, then fade in from black
      {4, 4, 41 + 41},     // blinds
      {19, 19, 0},         // instant both ways
      {20, 19, 0},         // no erase at all
  };
  // A new fixture for every case starts the tick count, brightness and trace afresh. The erase
  // value alone names the folder, so it has to differ from case to case.
  for (const Case& c : cases) {
    SCOPED_TRACE("erase " + std::to_string(c.erase) + " show " + std::to_string(c.show));
    MapScriptFixture f("teleport-" + std::to_string(c.erase));
    f.AddMap(1, 20, 15, [](MapRecord& unit) {
      // The parameters 2, 7, 8, 4 are the map, the tile and the facing, 4 being left. The commands
      // behind the teleport name the running event (10005) and erase it (12320), and by then that
      // event's map has been left.
      PutEvent(unit, 3, 3, kAutorun,
               {Cmd(10810, 0, {2, 7, 8, 4}), Marker(), Cmd(10860, 0, {10005, 0, 1, 1}), Cmd(12320)});
    });
    f.AddMap(2, 20, 15);
    f.Start(1, 5, 5);
    // Game() goes through the form that Start creates, so the transitions can be set only here.
    // Entry 0 is the erase and entry 1 the show.
    f.Game().System->Transition[0] = static_cast<uint8_t>(c.erase);
    f.Game().System->Transition[1] = static_cast<uint8_t>(c.show);
    const uint64_t before = f.Ticks();
    f.RunFrames(1);
    // Ticks count display frames, not updates. The whole transition passes inside the single field
    // update, so two fades make 68 ticks while the trace still says frame 1.
    EXPECT_EQ(f.Ticks() - before, c.frames);
    EXPECT_EQ(f.Party().MapId, 2);
    EXPECT_EQ(f.Party().X, 7);
    EXPECT_EQ(f.Party().Y, 8);
    EXPECT_EQ(f.Party().Facing, Character::kLeft);
    EXPECT_EQ(f.Screen().Brightness, 100);
    // The rest ran in the same frame with no event: 10005 found none, and nothing was erased.
    const std::vector<std::string> trace = f.Trace();
    // Four commands and the end command that PutEvent appends. The size is asserted first because
    // the entries are then read by index.
    ASSERT_EQ(trace.size(), 5u);
    // The third field is the event id. It is 0 although event 1 started the list, because the list
    // lost its event with the old map.
    EXPECT_EQ(trace[1], "1 main 0 1 12410");
    EXPECT_EQ(trace[3], "1 main 0 3 12320");
    EXPECT_FALSE(f.Game().Interpreter->IsRunning());
  }
}

TEST(TeleportCommand, ParallelProcessOnlyAsksAndTheFieldMovesThePartyThatFrame) {
  MapScriptFixture f("teleport-parallel");
  f.AddMap(1, 20, 15, [](MapRecord& unit) {
    // The wait of 10 keeps the list from ending and coming round to a second request before the
    // test looks.
    PutEvent(unit, 3, 3, kParallel, {Cmd(10810, 0, {2, 4, 4}), Marker(), Cmd(11410, 0, {10})});
  });
  f.AddMap(2, 20, 15);
  f.Start(1, 5, 5);
  // The request is already pending here, but the move has not been made, so these instant
  // transitions still apply to it.
  f.Game().System->Transition[0] = 19;
  f.Game().System->Transition[1] = 19;
  // The event first ran as the new game's events settled: asked, went on, and left it pending.
  const std::vector<std::string> trace = f.Trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[1], "0 event:1 1 1 12410") << "the commands after the request still run";
  EXPECT_EQ(f.Party().MapId, 1);
  EXPECT_TRUE(f.field->TeleportPending);
  // Both directions are turned up before the frame that moves the party, so that the facing
  // checked afterwards is known to have been carried over.
  f.Party().Direction = f.Party().Facing = Character::kUp;
  f.RunFrames(1);
  EXPECT_EQ(f.Party().MapId, 2);
  EXPECT_EQ(f.Party().Facing, Character::kUp) << "no direction given keeps the facing";
}

TEST(TeleportCommand, ParallelProcessesTeleportingBackAndForthTakeOnePassAFrame) {
  MapScriptFixture f("teleport-pingpong");
  f.AddMap(1, 20, 15, [](MapRecord& unit) { PutEvent(unit, 1, 1, kParallel, {Cmd(10810, 0, {2, 5, 5})}); });
  f.AddMap(2, 20, 15, [](MapRecord& unit) { PutEvent(unit, 1, 1, kParallel, {Cmd(10810, 0, {1, 5, 5})}); });
  f.Start(1, 5, 5);
  f.Game().System->Transition[0] = 19;
  f.Game().System->Transition[1] = 19;
  // The request made while the game started is carried out in frame 1, so odd frames end on map 2
  // and even ones on map 1. Each map's event asks again after arrival, and that request has to be
  // left to the next frame, or one update would go back and forth without end.
  for (int frame = 1; frame <= 6; ++frame) {
    f.RunFrames(1);
    EXPECT_EQ(f.Party().MapId, frame % 2 ? 2 : 1) << "frame " << frame;
  }
}

TEST(TeleportCommand, MemorizedLocationLeadsBack) {
  MapScriptFixture f("memorize");
  f.AddMap(1, 30, 20, [](MapRecord& unit) {
    PutEvent(unit, 3, 3, kAction,
             {Cmd(10820, 0, {1, 2, 3}), Cmd(10810, 0, {2, 1, 1}), Cmd(11410, 0, {1}), Cmd(10830, 0, {1, 2, 3, 2}),
              Cmd(12310)});
  });
  f.AddMap(2, 20, 15);
  f.Start(1, 12, 9);
  f.Game().System->Transition[0] = 19;
  f.Game().System->Transition[1] = 19;
  // Starts the event directly, so the party need not stand near it or press a key.
  f.Event(1)->Start();
  f.RunFrames(1);
  EXPECT_EQ(f.Party().MapId, 2);
  EXPECT_EQ(f.Game().System->GetVariable(1), 1);
  EXPECT_EQ(f.Game().System->GetVariable(2), 12);
  EXPECT_EQ(f.Game().System->GetVariable(3), 9);
  // A wait of 1 lasts six frames: begun in frame 1, it ends in frame 7, and the teleport back runs
  // in that same frame.
  f.RunFrames(6);
  EXPECT_EQ(f.Party().MapId, 1);
  EXPECT_EQ(f.Party().X, 12);
  EXPECT_EQ(f.Party().Y, 9);
  EXPECT_EQ(f.Party().Facing, Character::kRight);
  // A tile is 256 units and the view starts nine tiles (2304) left of the party: 3072 - 2304 =
  // 768. That is above 0, so the left map edge does not hold the view.
  EXPECT_EQ(f.Map().ViewX, 12 * 256 - 2304) << "the view is on the party again";
}

// --- Placement and stored ids

TEST(PlacementCommands, EventsMoveSwapAndTheirIdsAreStored) {
  MapScriptFixture f("placement");
  f.AddMap(1, 20, 15, [](MapRecord& unit) {
    PutEvent(unit, 2, 2, kAction, {});                                  // 1
    PutEvent(unit, 9, 9, kAction, {});                                  // 2
    PutEvent(unit, 9, 9, kAction, {});                                  // 3, later in the catalog
    PutEvent(unit, 4, 4, kAction, {Cmd(10860, 0, {10005, 0, 6, 7, 2})});  // 4, moves itself
  });
  f.Start(1, 10, 10);
  MapEvent& one = *f.Event(1);
  // A facing set by hand, to show later that the swap leaves it alone.
  one.Direction = one.Facing = Character::kLeft;
  f.Event(4)->Start();
  f.RunFrames(1);
  EXPECT_EQ(f.Event(4)->X, 6);
  EXPECT_EQ(f.Event(4)->Y, 7);
  EXPECT_EQ(f.Event(4)->Facing, Character::kRight);

  MainInterpreter& main = *f.Game().Interpreter;
  EventCommandList list;
  // The order is part of the test. Tile (9, 9) is asked while events 2 and 3 both stand there,
  // giving 3. The swap then sends event 1 to (9, 9) and event 2 to (2, 2), so the second question
  // gives 2. Event 3 goes last to the tile held in variables 7 and 8, since its second parameter
  // is 1.
  FillList(list, {Cmd(10920, 0, {0, 9, 9, 5}), Cmd(10870, 0, {1, 2}), Cmd(10920, 0, {0, 2, 2, 6}),
                  Cmd(10860, 0, {3, 1, 7, 8}), Cmd(10920, 0, {0, 20, 20, 9})});
  // The list names variables 7 and 8, not their values. They are read when the command runs, so
  // setting them after the list is filled is early enough.
  f.Game().System->SetVariable(7, 15);
  f.Game().System->SetVariable(8, 1);
  main.StartList(0, list);
  f.RunFrames(1);
  EXPECT_EQ(f.Game().System->GetVariable(5), 3) << "the later of two events on a tile";
  EXPECT_EQ(f.Game().System->GetVariable(6), 2);
  EXPECT_EQ(one.X, 9);
  EXPECT_EQ(one.Facing, Character::kLeft) << "a swap keeps the facing";
  EXPECT_EQ(f.Event(3)->X, 15) << "placed by variables";
  EXPECT_EQ(f.Event(3)->Y, 1);
  EXPECT_EQ(f.Game().System->GetVariable(9), 0) << "no event off the map";

  // The map has events 1 to 4, so 77 names none. This list is started only after the checks above,
  // because the error breaks off the frame.
  FillList(list, {Cmd(10860, 0, {77, 0, 1, 1})});
  main.StartList(0, list);
  // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as well as
  // the type.
  try {
    f.RunFrames(1);
    // Reached only if nothing was thrown. Without it the test would pass when the error is
    // missing.
    ADD_FAILURE() << "a missing event is an error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event script referenced an event that does not exist.");
  }
}

TEST(PlacementCommands, VehiclePlacedWithThePartyAboardMovesThePartyAlong) {
  MapScriptFixture f("vehicle-place");
  f.AddMap(1, 30, 20);
  f.Start(1, 10, 10);
  PartyCharacter& party = f.Party();
  Vehicle& ship = f.field->World().Characters->Vehicle(Vehicle::kShip);
  ship.MoveTo(1, 10, 10);
  // Boarding is set up by hand: the ship is on the party's tile, and the two fields say that the
  // party is in it.
  party.Aboard = true;
  party.Vehicle = Vehicle::kShip;
  party.Direction = party.Facing = Character::kUp;
  EventCommandList list;
  // The parameters are vehicle, 0 for plain numbers, map, x, y and facing. The ship (1) goes to
  // (20, 12), the boat (0) to (3, 4) facing left. Vehicle 7 does not exist, and the command has to
  // pass over it, since an exception here would fail the test.
  FillList(list, {Cmd(10850, 0, {1, 0, 1, 20, 12, 0}), Cmd(10850, 0, {0, 0, 1, 3, 4, 4}),
                  Cmd(10850, 0, {7, 0, 1, 5, 5})});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(1);
  EXPECT_EQ(party.X, 20);
  EXPECT_EQ(party.Y, 12);
  EXPECT_EQ(party.Facing, Character::kUp) << "direction 0 keeps it";
  EXPECT_EQ(ship.X, 20) << "the ship goes with the party";
  const Vehicle& boat = f.field->World().Characters->Vehicle(Vehicle::kBoat);
  EXPECT_EQ(boat.MapId, 1);
  EXPECT_EQ(boat.X, 3);
  EXPECT_EQ(boat.Facing, Character::kLeft);
}

// --- Pans

TEST(PanCommand, PanAndReturnWaitUntilTheViewStops) {
  MapScriptFixture f("pan");
  f.AddMap(1, 60, 15, [](MapRecord& unit) {
    // For 11060, operation 2 pans and 3 returns. A pan goes on with direction (1 is right, 0 up),
    // tiles and speed, and a last 1 makes the list wait. Four tiles are 1024 units, which is 32
    // frames at 32 units.
    PutEvent(unit, 1, 1, kAutorun,
             {Cmd(11060, 0, {2, 1, 4, 4, 1}), Marker("panned"), Cmd(11060, 0, {3, 0, 0, 4, 1}), Marker("back"),
              // Up on a map no taller than the screen: the view cannot move, nothing to wait for.
              Cmd(11060, 0, {2, 0, 10, 4, 1}), Marker("edge"), Cmd(12320)});
  });
  f.Start(1, 20, 7);
  const int32_t home = f.Map().ViewX;
  ASSERT_EQ(home, 20 * 256 - 2304);
  f.RunFrames(1);
  // Four tiles at 32 units a frame: 32 frames.
  f.RunFrames(32);
  // The return command has already run in this frame, but it first moves the view in the next one,
  // so the full distance can still be seen.
  EXPECT_EQ(f.Map().ViewX, home + 1024);
  f.RunFrames(33);
  EXPECT_EQ(f.Map().ViewX, home);
  f.RunFrames(3);
  const std::vector<std::string> markers = f.TraceOf(kMarker);
  ASSERT_EQ(markers.size(), 3u);
  // The interpreter goes on in the frame the view makes its last move.
  EXPECT_EQ(markers[0], "33 main 1 1 12410");
  EXPECT_EQ(markers[1], "65 main 1 3 12410");
  EXPECT_EQ(markers[2], "65 main 1 5 12410") << "the view is at the edge: nothing to wait for";
}

TEST(PanCommand, WaitAgainstTheMapEdgeEndsWhenTheViewStops) {
  MapScriptFixture f("pan-edge");
  f.AddMap(1, 40, 15, [](MapRecord& unit) {
    // Direction 3 is left, and ten tiles are far more than the two (512 units) that the view has
    // left to go.
    PutEvent(unit, 1, 1, kAutorun, {Cmd(11060, 0, {2, 3, 10, 4, 1}), Marker(), Cmd(12320)});
  });
  f.Start(1, 11, 7);  // the view 512 units from the left edge
  ASSERT_EQ(f.Map().ViewX, 512);
  // Forty frames are enough for the shortened pan but not for ten whole tiles, so a wait that
  // counted the distance asked for would leave no marker here.
  f.RunFrames(40);
  const std::vector<std::string> markers = f.TraceOf(kMarker);
  ASSERT_EQ(markers.size(), 1u);
  // 512 units at 32 a frame: 16 frames, not the 80 of ten whole tiles.
  EXPECT_EQ(markers[0], "17 main 1 1 12410");
  EXPECT_EQ(f.Map().ViewX, 0);
}

TEST(PanCommand, FixedViewStaysWhileThePartyWalks) {
  MapScriptFixture f("pan-fix");
  f.AddMap(1, 60, 15);
  f.Start(1, 20, 7);
  const int32_t home = f.Map().ViewX;
  EventCommandList list;
  // Operation 0 of 11060 fixes the view. The route is for the party (10001) at frequency 8,
  // without repeat, and its two codes 1 are two steps right. 11340 holds the list until the route
  // is over.
  FillList(list, {Cmd(11060, 0, {0}), Cmd(11330, 0, {10001, 8, 0, 0, 1, 1}), Cmd(11340)});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(30);
  EXPECT_EQ(f.Party().X, 22);
  EXPECT_EQ(f.Map().ViewX, home) << "fixed";
  FillList(list, {Cmd(11060, 0, {1}), Cmd(11330, 0, {10001, 8, 0, 0, 1}), Cmd(11340)});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(30);
  EXPECT_EQ(f.Party().X, 23);
  // The party is now three tiles from its start, but the view has moved by one. Releasing it does
  // not make it catch up on the two steps walked while it was fixed.
  EXPECT_EQ(f.Map().ViewX, home + 256) << "following again";
}

// --- Move routes

TEST(MoveRouteCommand, EveryCharacterCodeTakesItsRoute) {
  // Through on, then one step right; every kind of character, vehicles on the party's map.
  struct Case {
    int32_t code;
    const char* who;
  } cases[] = {{10001, "party"}, {10002, "boat"}, {10003, "ship"}, {10004, "airship"},
               {10005, "this event"}, {2, "event 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    MapScriptFixture f(std::string("route-") + std::to_string(c.code));
    f.AddMap(1, 30, 20, [&](MapRecord& unit) {
      // The three vehicles are first placed on map 1, at different tiles of row 12, so that their
      // routes run where the party is. 12320 at the end erases the event, which keeps the autorun
      // from starting again and adding a second marker.
      PutEvent(unit, 3, 3, kAutorun,
               {Cmd(10850, 0, {0, 0, 1, 5, 12}), Cmd(10850, 0, {1, 0, 1, 7, 12}), Cmd(10850, 0, {2, 0, 1, 9, 12}),
                Cmd(11330, 0, {c.code, 8, 0, 0, 36, 1}), Cmd(11340), Marker(), Cmd(12320)});
      PutEvent(unit, 12, 3, kAction, {});
    });
    f.Start(1, 15, 15);
    // The placements have to run before the start position is read, or a vehicle's jump to its
    // tile would count as part of its route.
    f.RunFrames(1);
    const FieldCharacters& characters = *f.field->World().Characters;
    // Codes 10002 to 10004 less 10001 give the vehicle numbers 1 to 3. The party and the two
    // events need their own branches, and the casts give all branches one pointer type.
    const Character* moved = c.code == 10001   ? characters.Party.get()
                                  : c.code == 10005 ? static_cast<Character*>(f.Event(1))
                                  : c.code == 2     ? static_cast<Character*>(f.Event(2))
                                                    : &characters.Vehicle(c.code - 10001);
    const int32_t startX = moved->X;
    f.RunFrames(80);
    EXPECT_EQ(moved->X, startX + 1) << "one step right";
    EXPECT_FALSE(moved->ForcedRouteActive);
    EXPECT_EQ(f.TraceOf(kMarker).size(), 1u) << "the wait for all movement ended";
  }
}

TEST(MoveRouteCommand, ShortOrBoardedRoutes) {
  MapScriptFixture f("route-short");
  f.AddMap(1, 30, 20);
  f.Start(1, 10, 10);
  PartyCharacter& party = f.Party();
  Vehicle& boat = f.field->World().Characters->Vehicle(Vehicle::kBoat);
  boat.MoveTo(1, 10, 10);
  party.Aboard = true;
  party.Vehicle = Vehicle::kBoat;
  EventCommandList list;
  // Four parameters: an empty route, over at once; then the boat's route moves the party.
  FillList(list, {Cmd(11330, 0, {10003, 8, 0}), Cmd(11340), Marker("short"),
                  Cmd(11330, 0, {10002, 8, 0, 0, 36, 1}), Cmd(11340), Marker("boat")});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(1);
  // One marker and not two: the second 11340 is still waiting for the route that the party has
  // just been given.
  EXPECT_EQ(f.TraceOf(kMarker).size(), 1u) << "the empty route ends at once";
  EXPECT_FALSE(f.field->World().Characters->Vehicle(Vehicle::kShip).ForcedRouteActive);
  EXPECT_TRUE(party.ForcedRouteActive) << "the party takes the boat's route";
  boat.Through = true;  // the boat answers where the party may go: let it cross land
  // The forced route belongs to the party alone. If the boat ran it too, both would be stepping by
  // the same list.
  EXPECT_FALSE(boat.ForcedRouteActive);
  f.RunFrames(20);
  EXPECT_EQ(party.X, 11);
  EXPECT_EQ(boat.X, 11) << "the boat follows the party";
}

TEST(MoveRouteCommand, HaltEndsEveryRouteAndReleasesTheWait) {
  MapScriptFixture f("route-halt");
  f.AddMap(1, 30, 20, [](MapRecord& unit) { PutEvent(unit, 3, 3, kAction, {}); });
  f.Start(1, 10, 10);
  EventCommandList list;
  // A repeating route never ends by itself.
  FillList(list, {Cmd(11330, 0, {1, 8, 1, 0, 1, 3}), Cmd(11330, 0, {10001, 8, 1, 0, 1, 3})});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(2);
  EXPECT_TRUE(f.Event(1)->ForcedRouteActive);
  // The wait comes right after the halt. If one repeating route were left, it would never end and
  // the marker would be missing.
  FillList(list, {Cmd(11350), Cmd(11340), Marker()});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(1);
  EXPECT_FALSE(f.Event(1)->ForcedRouteActive);
  EXPECT_FALSE(f.Party().ForcedRouteActive);
  EXPECT_EQ(f.TraceOf(kMarker).size(), 1u);
}

// --- Map settings

TEST(MapSettingCommands, TilesAreReplacedAndTerrainStored) {
  MapScriptFixture f("tiles");
  // The tileset is changed in the database, so this has to happen before Start writes the game.
  ChipSetRecord& tiles = f.game.database.Tilesets.LookupById(1);
  // The other tiles get 1, so that neither the 4 of tile 7 nor the 0 expected off the map can come
  // from an ordinary tile.
  tiles.Terrain.fill(1);
  tiles.Terrain[18 + 7] = 4;  // lower tile 7
  tiles.Terrain[0] = 9;       // the first water tile: what an off-map -1 must not read as
  f.AddMap(1, 20, 15);
  f.Start(1, 10, 10);
  EventCommandList list;
  // The map is filled with lower tile 1. Replacing 1 by 5 and then 5 by 7 turns it into 7, so (4,
  // 4) reads 5007. The terrain asked for later in the list is that of the replaced tile, 4, and
  // not the 1 of the tile stored in the map.
  FillList(list, {Cmd(11750, 0, {0, 1, 5}), Cmd(11750, 0, {0, 5, 7}),
                  // Indices no table entry can hold: ignored.
                  Cmd(11750, 0, {0, 7, 200}), Cmd(11750, 0, {0, -1, 3}), Cmd(11750, 0, {1, 0, 144}),
                  Cmd(10910, 0, {0, 4, 4, 1}), Cmd(10910, 0, {0, 25, 4, 2}), Cmd(10910, 0, {0, -1, -1, 3}),
                  Cmd(11740, 0, {12}), Cmd(11820, 0, {0}), Cmd(11840, 0, {0})});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(1);
  EXPECT_EQ(f.Map().LowerTileAt(4, 4), 5007) << "replaced twice";
  // Tile 7 still stands for itself, so the replacement by 200 was dropped.
  EXPECT_EQ(f.Map().LowerSubstitution[7], 7);
  EXPECT_EQ(f.Map().UpperTileAt(4, 4), 10000);
  EXPECT_EQ(f.Game().System->GetVariable(1), 4);
  EXPECT_EQ(f.Game().System->GetVariable(2), 0) << "off the map";
  EXPECT_EQ(f.Game().System->GetVariable(3), 0) << "off the map";
  EXPECT_EQ(f.Map().EncounterSteps(), 12);
  EXPECT_FALSE(f.Game().System->TeleportAllowed);
  EXPECT_FALSE(f.Game().System->EscapeAllowed);

  // Run apart from the list above, because the error for the missing tileset 9 breaks off the
  // frame.
  FillList(list, {Cmd(11710, 0, {9})});
  f.Game().Interpreter->StartList(0, list);
  try {
    f.RunFrames(1);
    ADD_FAILURE() << "a missing tileset is an error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event script referenced a tileset that does not exist.");
  }
}

TEST(MapSettingCommands, TeleportAndEscapeTargets) {
  MapScriptFixture f("targets");
  f.AddMap(1, 20, 15);
  f.Start(1, 10, 10);
  TeleportTargets& targets = *f.Game().Teleports;
  EXPECT_FALSE(targets.TeleportUsable(true)) << "only the escape target";
  EXPECT_FALSE(targets.EscapeUsable(true)) << "the escape target leads nowhere";
  EventCommandList list;
  // Map 5 is added twice, the second time at (3, 4) with switch 6. Map 2 is added and removed
  // again, and removing map 9, which was never added, changes nothing. Map 5 has no file here, so
  // adding a target does not need its map.
  FillList(list, {Cmd(11810, 0, {0, 5, 1, 2, 0, 0}), Cmd(11810, 0, {0, 5, 3, 4, 1, 6}), Cmd(11810, 0, {0, 2, 7, 7}),
                  Cmd(11810, 0, {1, 2}), Cmd(11810, 0, {1, 9}), Cmd(11830, 0, {1, 8, 9, 1, 3})});
  f.Game().Interpreter->StartList(0, list);
  f.RunFrames(1);
  ASSERT_EQ(targets.Targets().size(), 1u) << "one per map, the removed one gone";
  const TeleportTarget& five = *targets.Targets()[0];
  EXPECT_EQ(five.MapId, 5);
  EXPECT_EQ(five.X, 3) << "the second target for a map replaces the first";
  EXPECT_TRUE(five.SwitchFlag);
  EXPECT_EQ(five.SwitchId, 6);
  EXPECT_TRUE(targets.TeleportUsable(true));
  // Having a target is not enough: the argument can still rule the teleport out.
  EXPECT_FALSE(targets.TeleportUsable(false));
  EXPECT_EQ(targets.EscapeTarget().MapId, 1);
  EXPECT_EQ(targets.EscapeTarget().Y, 9);
  EXPECT_TRUE(targets.EscapeUsable(true));
}

TEST(TeleportTargets, AnAreaLeadsToItsParentMapFacingDownWithItsSwitch) {
  MapScriptFixture f("target-area");
  f.AddMap(1, 20, 15);
  f.AddMap(2, 30, 20, [](MapRecord& unit) {
    // Page 2 needs switch 4, the one the target turns on, so the active page shows whether the
    // pages were chosen after the switch was set.
    EventRecord& e = PutEvent(unit, 1, 1, kAction, {});
    EventPageRecord& second = e.Pages.FindOrCreate(2);
    second.Condition.Flags = 1;
    second.Condition.SwitchA = 4;
    // PutEvent closes the list of page 1 only, so page 2 gets its end command here.
    second.Commands.Append(Cmd(0));
  });
  // Start lists the maps that have a file. Area 3 has none, so it is added to the tree by hand,
  // and this has to be set before Start.
  f.editTree = [](MapTree& tree) {
    MapInfo& area = tree.FindOrCreate(3);
    area.ParentId = 2;
    area.EntryKind = MapInfo::kKindArea;
  };
  f.Start(1, 10, 10);
  f.Party().Direction = f.Party().Facing = Character::kUp;
  TeleportTargets& targets = *f.Game().Teleports;
  targets.AddTarget(3, 12, 13, true, 4);
  // Called directly and with no frame run afterwards, so the place, the switch and the new page
  // all have to be the work of this call.
  TeleportToTarget(targets.Target(3), *f.field->World().Characters);
  EXPECT_EQ(f.Party().MapId, 2);
  EXPECT_EQ(f.Party().X, 12);
  EXPECT_EQ(f.Party().Y, 13);
  EXPECT_EQ(f.Party().Facing, Character::kDown);
  EXPECT_TRUE(f.Game().System->GetSwitch(4));
  EXPECT_EQ(f.Event(1)->PageId(), 2) << "the pages were chosen again";
  EXPECT_THROW(targets.Target(8), GameError);
}

// --- Common events

TEST(CommonEvents, AutorunRunsWhileItsSwitchIsOn) {
  MapScriptFixture f("common-autorun");
  // The marker and the wait make a round of six frames, and the next round begins in the frame in
  // which the last one ended.
  f.AddCommonEvent(1, kAutorun, 3, {Marker(), Cmd(11410, 0, {1})});
  f.AddCommonEvent(2, kAutorun, 0, {});  // only the end command: never starts
  f.AddCommonEvent(3, CommonEventRecord::kTriggerCall, 0, {Marker("called only")});
  f.AddMap(1, 20, 15);
  f.Start(1, 10, 10);
  f.RunFrames(10);
  EXPECT_TRUE(f.Trace().empty()) << "switch off, empty list, call only: nothing runs";
  f.Game().System->SetSwitch(3, true);
  f.RunFrames(13);
  // Frames 11, 17, 23: the list runs again whenever it ends.
  const std::vector<std::string> markers = f.TraceOf(kMarker);
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0], "11 main 0 0 12410");
  EXPECT_EQ(markers[2], "23 main 0 0 12410");
  f.Game().System->SetSwitch(3, false);
  // The last round began in frame 23, so its wait ends in frame 29, the last of these six. TraceOf
  // above has used up the earlier markers, so the check below sees only what ran after frame 23.
  f.RunFrames(6);  // the running list finishes its wait, then no more
  f.RunFrames(20);
  EXPECT_TRUE(f.TraceOf(kMarker).empty());
}

TEST(CommonEvents, ParallelKeepsItsPlaceWhileItsSwitchIsOff) {
  MapScriptFixture f("common-parallel");
  f.AddCommonEvent(1, kParallel, 2,
                   {Marker("a"), Cmd(11410, 0, {1}), Marker("b"), Cmd(11410, 0, {1}), Marker("c")});
  f.AddMap(1, 20, 15);
  f.Start(1, 10, 10);
  f.Game().System->SetSwitch(2, true);
  // Four entries by now: two markers and two waits. The second wait began in frame 7 and would end
  // in frame 13, so five of its frames are left.
  f.RunFrames(8);  // "a" on frame 1, "b" on frame 7, waiting in the second wait
  f.Game().System->SetSwitch(2, false);
  f.RunFrames(30);
  std::vector<std::string> trace = f.Trace();
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[2], "7 common:1 0 2 12410");
  f.Game().System->SetSwitch(2, true);
  f.RunFrames(6);
  trace = f.Trace();
  ASSERT_FALSE(trace.empty());
  // The switch is on again from frame 39, and the five frames left of the wait end in frame 43.
  // The 30 frames with the switch off did not count towards it.
  EXPECT_EQ(trace[0], "43 common:1 0 4 12410") << "on from where it stopped, not from the start";
  EXPECT_EQ(trace[2], "44 common:1 0 0 12410") << "and round again at the end, in the next frame";
}

}  // namespace
}  // namespace veskan::test
