/*
 * Runs a headless player over a small game written to a temporary folder, and checks how a game
 * starts, changes maps, fights, counts timers and finds its files. GameFixture writes the
 * pictures, maps and database first, then parses the options, builds the form and installs the
 * field scene. Tests start the game from the title or the command line, drive the field scene or
 * the party directly, and read the outcome from the form's shared context and the scene's world.
 * The render tests instead run the separate tool over the same folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MapFixtures.h"
#include "app/MapStateDump.h"
#include "app/ShellHarness.h"
#include "app/StateDump.h"
#include "base/Errors.h"
#include "data/EventRecord.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/ImageLoader.h"
#include "input/MultiInput.h"
#include "map/Encounter.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/NewGame.h"
#include "map/PartyCharacter.h"

namespace veskan::test {
namespace {

// Tileset picture: every ordinary lower tile solid in its own index, upper tiles empty.
DecodedImage GameTiles() {
  // The ordinary lower tiles fill six columns from x = 192. Tile 1 is column 1 of row 0 and gets
  // index 101, tile 2 gets 102. The last row adds 6 * 15 = 90, so the highest index is 195 and
  // fits a byte.
  return MakeBitmap(480, 256, [](int x, int y) -> uint8_t {
    if (x >= 192 && x < 288) return static_cast<uint8_t>(100 + (x - 192) / 16 + 6 * (y / 16) % 100);
    return 0;
  });
}

// A headless player on a crafted game: maps 1 (40 x 30) and 2 (20 x 15), start on map 1 at
// (30, 20), the field scene installed as the main form installs it.
struct GameFixture {
  // The folder must be complete before the form is built, as the form opens the game from it. Maps
  // are added before Write, which saves the database and a tree listing the maps known by then.
  explicit GameFixture(const std::string& name, std::vector<std::string> args = {}) : game(name) {
    game.AddPicture("ChipSet", "tiles", GameTiles());
    game.AddMap(1, 40, 30, 5001);
    game.AddMap(2, 20, 15, 5002, 10000, [](MapRecord& unit) {
      // A walker on map 2 at (5, 5), drawn from its own sheet in one index.
      EventRecord& e = unit.Events.Append();
      e.X = e.Y = 5;
      // A new event comes with a page, so this takes page 1 instead of adding a second one that
      // would be shown in its place.
      e.Pages.FindOrCreate(1).SpriteName = "walker";
    });
    // One index over the whole sheet: whichever frame is drawn, the sprite has the same colour.
    game.AddPicture("CharSet", "walker", MakeBitmap(288, 256, [](int, int) { return 77; }));
    game.Write(1, 30, 20);
    // The fixture's own options go after those of the test, so each case can be written as a
    // player would type it.
    args.insert(args.end(), {"--headless", "--game", game.Folder()});
    options = ParseCommandLine(args);
    platform = platform::CreateHeadlessPlatform();
    form = std::make_unique<GameMain>(options, platform);
    form->SetScene(scField, CreateFieldScene(Context()));
    field = FieldSceneOf(Context());
  }
  GameContext& Context() { return form->Context(); }
  ScreenBoard& Screen() { return form->Display().ScreenBoard; }
  FieldWorld& World() { return field->World(); }
  // The start the main form makes from the parsed options.
  bool StartFromCommandLine() {
    // Returns false when the options ask for no direct start; a bad position comes out as a
    // UsageError.
    return veskan::StartFromCommandLine(Context(), {options.StartMap, options.StartPos});
  }
  std::string Dump() {
    JsonWriter json;
    json.BeginObject();
    AddMapState(json, Context());
    json.EndObject();
    return json.Text();
  }

  GameFolder game;
  PlayerOptions options;
  platform::Platform platform;
  std::unique_ptr<GameMain> form;
  // Points at the scene installed in the form, so it is good only while the form keeps that scene.
  FieldScene* field = nullptr;
};

TEST(NewGame, FromTheTitlePutsThePartyOnTheStartMap) {
  GameFixture f("title");
  f.Context().System->CurrentScene = scTitle;
  // The start begins on a dark screen, so the brightness of 100 read after the first frame can
  // only come from the field fading in.
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  EXPECT_EQ(f.Context().System->CurrentScene, scField);
  EXPECT_EQ(f.World().Characters->Party->MapId, 1);
  EXPECT_EQ(f.World().Characters->Party->X, 30);
  EXPECT_EQ(f.World().Characters->Party->Y, 20);
  // 30 * 256 - 2304 is past the right edge of a 40-wide map.
  EXPECT_EQ(f.World().Map->ViewX, 40 * 256 - 5120);
  // Seven rows above the party: 5120 - 1792 = 3328. The map is tall enough for that, so unlike the
  // x value it is not held at an edge.
  EXPECT_EQ(f.World().Map->ViewY, 20 * 256 - 1792);
  EXPECT_EQ(f.Dump(), R"({"map":1,"party_x":30,"party_y":20,"view_x":5120,"view_y":3328})");

  // The first field frame fades in and shows the map's tile (ordinary tile 1).
  f.field->Update();
  f.field->Draw();
  EXPECT_EQ(f.Screen().Brightness, 100);
  EXPECT_EQ(IndexAt(f.Screen(), f.World().ChipSet->Sheet, 100, 100), 101);
}

// The keys are the same as with a field, so whoever reads the dump needs no special case for a
// form without one.
TEST(NewGame, StateDumpWithoutAFieldIsZeros) {
  Harness h("newgame-nofield");
  JsonWriter json;
  json.BeginObject();
  AddMapState(json, h.form->Context());
  json.EndObject();
  EXPECT_EQ(json.Text(), R"({"map":0,"party_x":0,"party_y":0,"view_x":0,"view_y":0})");
}

TEST(NewGame, TeleportToAnotherMapLoadsItAfresh) {
  GameFixture f("teleport");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  // Both changes belong to map 1 and must be gone after the teleport: tile 1 stands for itself
  // again and the step override is back at -1, its unset value.
  f.World().Map->ReplaceTile(0, 1, 2);
  f.World().Map->SetEncounterSteps(3);
  // The request only notes the target; the map changes in PerformTeleport.
  f.field->RequestTeleport(2, 5, 6, 0);
  f.field->PerformTeleport();
  EXPECT_EQ(f.World().Characters->Party->MapId, 2);
  EXPECT_EQ(f.World().Map->Width(), 20);
  EXPECT_EQ(f.World().Map->LowerTileAt(5, 6), 5002);
  EXPECT_EQ(f.World().Map->EncounterStepsOverride, -1) << "another map starts without the old overrides";
  EXPECT_EQ(f.World().Map->LowerSubstitution[1], 1);
  // Map 2 is 20 tiles wide, 20 * 256 = 5120 units, exactly the width of the view, so there is
  // nowhere to scroll.
  EXPECT_EQ(f.World().Map->ViewX, 0);
}

TEST(NewGame, CommandLineStartSkipsTheTitle) {
  struct Case {
    std::vector<std::string> args;
    int map, x, y;
  } cases[] = {
      {{"--start-map", "2", "--start-pos", "3,4"}, 2, 3, 4},
      {{"--start-pos", "7,8"}, 1, 7, 8},
      // Only a map: the map tree's start position is on another map, so the corner.
      {{"--start-map", "2"}, 2, 0, 0},
      {{"--start-map", "1"}, 1, 30, 20},
      // The editor's test play without the title.
      {{"TestPlay", "HideTitle", "Window"}, 1, 30, 20},
  };
  // The count gives each case a folder of its own; GameFolder empties a folder of the same name
  // when it is made.
  int n = 0;
  for (const Case& c : cases) {
    GameFixture f("cmdline" + std::to_string(n++), c.args);
    f.Screen().Brightness = 0;
    ASSERT_TRUE(f.StartFromCommandLine()) << c.args[0];
    EXPECT_EQ(f.Context().System->CurrentScene, scField);
    EXPECT_EQ(f.World().Characters->Party->MapId, c.map) << c.args[0];
    EXPECT_EQ(f.World().Characters->Party->X, c.x) << c.args[0];
    EXPECT_EQ(f.World().Characters->Party->Y, c.y) << c.args[0];
  }
  // TestPlay alone is not a request to start at once; it takes HideTitle as well.
  GameFixture plain("cmdline-none", {"TestPlay"});
  EXPECT_FALSE(plain.StartFromCommandLine()) << "test play with the title";
}

// Columns and rows count from 0, so on a map 20 tiles wide the last valid column is 19 and 20 is
// the first one refused. The message names the map that would have been used, also when it came
// from the map tree and not from an option.
TEST(NewGame, BadStartOptionsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--start-map", "2", "--start-pos", "20,3"}, "--start-pos 20,3: outside map 2 (20 x 15)"},
      {{"--start-pos", "-1,0"}, "--start-pos -1,0: outside map 1 (40 x 30)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    GameFixture f("badstart" + std::to_string(n++), c.args);
    try {
      f.StartFromCommandLine();
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The position is checked before the party is placed, so a refused start leaves it on map 0.
    EXPECT_EQ(f.World().Characters->Party->MapId, 0) << "nothing was started";
  }  // A map the tree lacks is refused as the player starts, before any frame.
  try {
    GameFixture f("badstart-map", {"--start-map", "9"});
    ADD_FAILURE() << "started";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "--start-map 9: the game's map tree has no map 9");
  }
}

TEST(NewGame, StartMapZeroIsTheMissingMapError) {
  GameFixture f("nostart");
  // Changed in the loaded tree and not on disk, so the form is built normally and the error comes
  // from starting the game.
  f.Context().MapTree->StartPosition.MapIds[0] = 0;
  try {
    StartNewGameFromTitle(f.Context());
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Event script referenced a map that does not exist.");
  }
}

TEST(NewGame, PartyWalksWhereTheMapLetsItAndTheViewFollows) {
  GameFixture f("walk");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  PartyCharacter& party = *f.World().Characters->Party;
  GameMap& map = *f.World().Map;
  // Far enough from the edges for the view to move freely: it starts at 15 * 256 - 2304 = 1536 and
  // is at 1792 after the step.
  party.MoveTo(1, 15, 15);
  const int32_t viewX = map.ViewX;
  MultiInput& input = *f.Context().Input;
  // Directions are numbered as on a number pad, 6 for right and 4 for left. The key is held for a
  // single update, which starts one step; the updates after it only finish that step.
  input.Direction = 6;
  party.Update();
  input.Direction = 0;
  // The limit of 64 turns a step that never ends into a failed check below instead of a hang.
  for (int i = 0; i < 64 && party.Stepping(); ++i) party.Update();
  EXPECT_EQ(party.X, 16);
  EXPECT_FALSE(party.Stepping());
  EXPECT_EQ(map.ViewX, viewX + 256) << "the view moved one tile with the party";
  // A blocking upper tile on the left stops the walk.
  f.World().Database->Tilesets.LookupById(1).UpperFlags[0] = 0;
  input.Direction = 4;
  party.Update();
  EXPECT_EQ(party.X, 16);
  EXPECT_EQ(party.Direction, Character::kLeft);
}

TEST(NewGame, DefeatedPartyEndsTheGameAndTheInnHeals) {
  GameFixture f("defeat");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  Party& party = *f.Context().Party;
  ASSERT_GT(party.MemberCount(), 0) << "the database's starting party";
  Hero& hero = *party.Member(0);
  // Leaves exactly one point, so the hero is alive and the healing at the inn is plain to see.
  hero.LoseHp(hero.Hp - 1, false);
  f.Screen().Brightness = 100;
  f.field->RunInn();
  EXPECT_EQ(hero.Hp, hero.MaxHp());
  EXPECT_EQ(f.Screen().Brightness, 100) << "the inn fades back in";
  f.field->CheckGameOver();
  EXPECT_EQ(f.Context().System->CurrentScene, scField);
  hero.LoseHp(hero.Hp, true);
  ASSERT_FALSE(hero.CanAct());
  f.field->CheckGameOver();
  EXPECT_EQ(f.Context().System->CurrentScene, scGameOver);
}

TEST(NewGame, BattleStartChoosesTheTerrainsSpecialCondition) {
  GameFixture f("battle");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  TerrainRecord& terrain = f.World().Database->Terrain.FindOrCreate(1);
  // Only the third bit is set, and it gives condition 3: bit 2 counted from one. With each chance
  // at 100 the flag alone decides and chance plays no part.
  terrain.SpecialFlags = 0b0100;
  terrain.SpecialChance = {100, 100, 100, 100};
  f.field->BattleStart.TerrainId = 1;
  f.field->StartBattle();
  EXPECT_EQ(f.Context().System->CurrentScene, scBattle);
  EXPECT_TRUE(f.field->BattleStart.ScreenWasErased);
  EXPECT_EQ(f.field->BattleStart.SpecialCondition, 3);
  // A condition already chosen by the caller stays.
  f.field->BattleStart.SpecialCondition = 1;
  f.field->StartBattle();
  EXPECT_EQ(f.field->BattleStart.SpecialCondition, 1);
}

// A scene that stands for the battle scene.
class IdleScene : public Scene {
 public:
  using Scene::Scene;
  void Update() override {}
  void Draw() override {}
};

TEST(NewGame, RandomEncountersGoToTheBattleSceneOnlyWhenThereIsOne) {
  GameFixture f("encounter");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  FieldCharacters& characters = *f.World().Characters;
  EncounterBattle battle;
  battle.TroopId = 3;
  battle.TerrainId = 2;
  battle.SpecialCondition = 1;
  // A form without a battle scene only records the encounter.
  f.form->SetScene(scBattle, nullptr);
  EXPECT_FALSE(f.field->StartEncounterBattle(battle));
  EXPECT_EQ(f.Context().System->CurrentScene, scField) << "the field carries on";
  EXPECT_EQ(characters.EncountersRequested, 1);
  EXPECT_EQ(characters.LastEncounter.TroopId, 3);

  f.form->SetScene(scBattle, std::make_unique<IdleScene>(f.Context()));
  battle.TroopId = 4;
  // This call enters through the characters and not through the scene. The count going from 1 to 2
  // shows that the request is recorded once on this path too.
  EXPECT_TRUE(characters.StartBattle(battle)) << "the party's request reaches the scene";
  EXPECT_EQ(f.Context().System->CurrentScene, scBattle);
  EXPECT_EQ(characters.EncountersRequested, 2);
  EXPECT_EQ(characters.LastEncounter.TroopId, 4);
  EXPECT_EQ(f.field->BattleStart.TerrainId, 2);
  EXPECT_EQ(f.field->BattleStart.SpecialCondition, 1);
}

TEST(NewGame, TheMapsEventsAndTheVehiclesAreTheFieldsCharacters) {
  GameFixture f("events");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  GameMap& map = *f.World().Map;
  EXPECT_TRUE(map.Events.empty());
  PartyCharacter& party = *f.World().Characters->Party;
  // MoveTo alone changes the map and makes its events; no teleport has to be requested.
  party.MoveTo(2, 3, 3);
  ASSERT_EQ(map.Events.size(), 1u);
  EXPECT_EQ(map.Events[0]->MapX(), 5);
  EXPECT_EQ(map.EventIdAt(5, 5), 1);
  // Back on map 1 the events are that map's (none).
  party.MoveTo(1, 3, 3);
  EXPECT_TRUE(map.Events.empty());
}

TEST(RenderMapTool, DrawsTheWholeMapAtFullSize) {
  GameFixture f("render");
  const std::string out = (f.game.dir / "out.png").string();
  const std::string cmd =
      std::string(VESKAN_TOOL) + " render-map " + f.game.Folder() + " 2 -o " + out + " > /dev/null";
  // The tool runs as a separate process and shares nothing with the fixture but the folder on
  // disk.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  DecodedImage image;
  LoadImageFile(image, out, true);
  EXPECT_EQ(image.Width, 320);
  EXPECT_EQ(image.Height, 240);
  // Ordinary tile 2 everywhere: index 102, palette red (102 & 7) << 5 = 192, green (12 & 7) << 5.
  ASSERT_EQ(image.BitsPerPixel, 24);
  // Three bytes a pixel in the order blue, green, red, so px[2] is red and px[1] green. The masks
  // ignore the low bits and compare the upper five of red and six of green.
  const uint8_t* px = image.Row(100) + 3 * 100;
  EXPECT_EQ(px[2] & 0xF8, (102 & 7) << 5);
  EXPECT_EQ(px[1] & 0xFC, ((102 >> 3) & 7) << 5);
  // The event at (5, 5): its 24 x 32 frame stands on the tile's bottom centre (88, 96).
  for (auto [x, y] : {std::pair{88, 80}, std::pair{77, 65}, std::pair{99, 95}}) {
    // The frame covers x 76 to 99 and y 64 to 95. The points are its middle and two near opposite
    // corners; index 77 gives red 5 << 5 = 160 and green 1 << 5 = 32.
    const uint8_t* e = image.Row(y) + 3 * x;
    EXPECT_EQ(e[2] & 0xF8, (77 & 7) << 5) << x << "," << y;
    EXPECT_EQ(e[1] & 0xFC, ((77 >> 3) & 7) << 5) << x << "," << y;
  }
  // Column 101 is just past the frame's last column, 99, so a sprite drawn too wide or too far
  // right would show here.
  const uint8_t* beside = image.Row(80) + 3 * 101;
  EXPECT_EQ(beside[2] & 0xF8, (102 & 7) << 5) << "the map beside the sprite";

  const std::string bad =
      std::string(VESKAN_TOOL) + " render-map " + f.game.Folder() + " 7 -o " + out + " 2> /dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0) << "a map that is not there";
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(NewGame, FieldFramesCountThePartysTimersDown) {
  GameFixture f("timers");
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  Party& party = *f.Context().Party;
  party.SetTimer(0, 2);
  party.StartTimer(0, true, false);
  f.field->Started = true;
  // Sixty updates make one second: the timer goes from 2 to 1 here and reaches zero in the next
  // sixty. Timer number 0 is the member Timer1.
  for (int i = 0; i < 60; ++i) f.field->Update();
  EXPECT_EQ(party.TimerSeconds(0), 1);
  for (int i = 0; i < 60; ++i) f.field->Update();
  EXPECT_FALSE(party.Timer1.Active) << "stopped at zero";
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(NewGame, MapFilesAreFoundInAnyLetterCase) {
  GameFixture f("lettercase");
  std::filesystem::rename(f.game.dir / "Map0002.lmu", f.game.dir / "MAP0002.LMU");
  // Must follow the rename, so that the lookup goes by the names now in the folder and not by what
  // was known when the form was built.
  f.Context().Resources->Forget();
  f.Screen().Brightness = 0;
  StartNewGameFromTitle(f.Context());
  f.field->RequestTeleport(2, 1, 1, 0);
  f.field->PerformTeleport();
  EXPECT_EQ(f.World().Map->Width(), 20);
  const std::string out = (f.game.dir / "out.png").string();
  // The tool looks the file up by itself, so it has to cope with the changed letter case
  // separately from the player.
  const std::string cmd = std::string(VESKAN_TOOL) + " render-map " + f.game.Folder() + " 2 -o " + out + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace veskan::test
