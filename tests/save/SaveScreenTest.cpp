// The save screen and the state it saves: pictures, screen effects and teleport targets come
// back from a save and write back their bytes; the screen saves into a slot and returns; the
// title's continue loads the newest slot and resumes the game on its map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "data/EventRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "input/MultiInput.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"
#include "map/TeleportTargets.h"
#include "platform/Platform.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"
#include "save/SaveScene.h"
#include "save/SaveStore.h"
#include "script/Interpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// On the meadow the dusk event (a parallel process) has shown its picture and waits.
constexpr int kMeadowFrame = 1340;
// In town the chest's message is open, the party standing in front of it.
constexpr int kTownFrame = 500;

std::string PlayerRun(const fs::path& game, int frames, const std::string& extra) {
  return std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " + std::to_string(frames) + " --game " +
         Quoted(game) + " " + extra + " 2>/dev/null";
}

// A copy of the demo with saves written by the player itself: slot 2 on the meadow, slot 3 in
// town (the newer).
struct DemoWithSaves {
  fs::path dir = test::FreshFolder("savescreen");
  fs::path game = dir / "game";
  std::string townDump;

  DemoWithSaves() {
    fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
    const std::string input = "--input " + Quoted(test::DemoSources() / "playthrough.input");
    EXPECT_EQ(test::Run(PlayerRun(game, kMeadowFrame, input + " --save-at " + std::to_string(kMeadowFrame) + ":2")), 0);
    EXPECT_EQ(test::Run(PlayerRun(game, kTownFrame,
                                  input + " --save-at " + std::to_string(kTownFrame) + ":3 --dump-state " +
                                      Quoted(dir / "town.json"))),
              0);
    townDump = test::ReadFileBytes(dir / "town.json");
  }
  ~DemoWithSaves() { fs::remove_all(dir); }
  std::string Slot(int n) const { return test::ReadFileBytes(game / SaveFileName(n)); }
};

const DemoWithSaves& Demo() {
  static DemoWithSaves demo;
  return demo;
}

// The demo's player in this process, on a copy of the demo with the saves.
struct Player {
  fs::path game;
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  explicit Player(const std::string& name) : game(Demo().dir / name) {
    fs::remove_all(game);
    fs::copy(Demo().game, game, fs::copy_options::recursive);
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
  }
  GameContext& Game() { return form->Context(); }
  SaveScene& Screen() { return *dynamic_cast<SaveScene*>(Game().Scene(scSaveLoad)); }
  // One update of the save screen with these inputs pressed (and repeating).
  void Press(uint32_t pressed) {
    MultiInput& input = *Game().Input;
    input.Pressed = input.Repeat = pressed;
    Screen().Update();
    input.Pressed = input.Repeat = 0;
  }
};

constexpr uint32_t Bit(int input) { return 1u << input; }

// A value of the dump, as text: "key":value.
std::string DumpValue(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\":");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 3;
  return dump.substr(from, dump.find_first_of(",}", from) - from);
}

TEST(SaveScreen, PicturesScreenAndParallelProcessComeBackAndWriteTheirBytes) {
  const std::string meadow = Demo().Slot(2);
  ASSERT_FALSE(meadow.empty());
  Player player("roundtrip");
  GameContext& game = player.Game();
  game.SaveData->Parse(meadow, "Save02.lsd");
  ASSERT_EQ(game.SaveData->Encode(game.SaveData->Header.SaveTimeStamp), meadow);

  // What the dusk event did is back, the picture's image loaded again.
  const Picture* dusk = game.Pictures->Find(1);
  ASSERT_NE(dusk, nullptr);
  EXPECT_EQ(dusk->PictureName, "Greenfield");
  EXPECT_TRUE(dusk->Shown());
  EXPECT_NE(game.Screen->ToneTarget[0], 100);
  const MapEvent* parallel = nullptr;
  for (auto& c : FieldSceneOf(game)->World().Map->Events)
    if (MapEvent* e = c->AsEvent(); e && e->Record().Id == 5) parallel = e;
  ASSERT_NE(parallel, nullptr);
  const auto* interpreter = dynamic_cast<const ParallelInterpreter*>(parallel->Interpreter());
  ASSERT_NE(interpreter, nullptr);
  EXPECT_TRUE(interpreter->IsWaiting());

  // The last picture id, a weather and a teleport target go through a save and back unchanged.
  PictureValues v;
  v.X = 33;
  v.Magnification = 150;
  game.Pictures->Show(1000, "Greenfield", v, true, false);
  game.Screen->SetWeather(ScreenEffects::kSnow, 2);
  game.Teleports->AddTarget(2, 9, 8, true, 4);
  const std::string first = game.SaveData->Encode(1234.5);
  game.SaveData->Parse(first, "Save04.lsd");
  EXPECT_EQ(game.Pictures->Find(1000)->X, 33);
  EXPECT_TRUE(game.Pictures->Find(1000)->Shown());
  EXPECT_EQ(game.Screen->Weather, ScreenEffects::kSnow);
  // The demo's chest may have set targets of its own; the one for map 2 carries the new place.
  const TeleportTarget* target = game.Teleports->FindById(2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->X, 9);
  EXPECT_EQ(target->Y, 8);
  EXPECT_EQ(game.SaveData->Encode(1234.5), first);
}

TEST(SaveScreen, PicturesOfLaterRuntimesKeepTheirUnknownChunks) {
  const std::string meadow = Demo().Slot(2);
  ASSERT_FALSE(meadow.empty());
  // A picture block as later runtimes write it: 1000 pictures, some with chunks 23 and 27.
  CatalogWriter pictures;
  pictures.WritePackedInt(1000);
  for (uint32_t id = 1; id <= 1000; ++id) {
    pictures.WritePackedInt(id);
    if (id % 7 == 0) {
      pictures.WritePackedInt(23);
      pictures.WritePackedInt(1);
      pictures.WriteByte(static_cast<uint8_t>(id));
      pictures.WritePackedInt(27);
      pictures.WritePackedInt(2);
      pictures.WriteByte(0x12);
      pictures.WriteByte(0x34);
    }
    pictures.WriteByte(0);
  }
  CatalogWriter file;
  file.WritePackedString(kSaveFileHeader);
  for (const SaveBlockSpan& b : SplitSaveBlocks(meadow, "x")) {
    const std::string payload = b.Id == 103 ? pictures.Bytes() : std::string(b.Payload);
    file.WritePackedInt(b.Id);
    file.WritePackedInt(static_cast<uint32_t>(payload.size()));
    file.WriteBytes(payload);
  }
  Player player("later");
  GameContext& game = player.Game();
  game.SaveData->Parse(file.Bytes(), "Save05.lsd");
  EXPECT_EQ(game.Pictures->Count(), 1000);
  EXPECT_EQ(game.SaveData->Encode(game.SaveData->Header.SaveTimeStamp), file.Bytes());
}

// As the player saves, without waiting for the disk: the screen stays, deaf to the keys, until
// the write has ended, and then shows its result.
TEST(SaveScreen, WriteOffTheFrameShowsItsResultWhenItHasEnded) {
  Player player("save-background");
  GameContext& game = player.Game();
  ASSERT_TRUE(LoadGameFromSlot(game, 3));
  ResumeLoadedGame(game);
  game.Saves->SetResultsWaitedFor(false);
  fs::create_directories(player.game / "Save06.lsd" / "inside");  // slot 6 cannot be written
  struct Case {
    int slot;
    bool saved;
  } cases[] = {{6, false}, {4, true}};
  for (const Case& c : cases) {
    const int32_t saves = game.System->SaveCount;
    game.System->LastSaveSlot = c.slot;
    OpenSaveScreen(game);
    player.Press(0);
    SaveScene& screen = player.Screen();
    player.Press(Bit(liDecision));
    while (screen.Writing()) {
      EXPECT_EQ(game.System->CurrentScene, scSaveLoad) << c.slot;
      player.Press(Bit(liCancel) | Bit(liDown));
    }
    if (!c.saved) {
      EXPECT_EQ(screen.SelectedSlot, c.slot) << "keys pressed while writing moved the cursor";
    }
    EXPECT_EQ(game.System->CurrentScene, c.saved ? scField : scSaveLoad) << c.slot;
    EXPECT_EQ(game.System->SaveCount, saves + (c.saved ? 1 : 0)) << c.slot;
    EXPECT_EQ(SlotHasGame(game, c.slot), c.saved) << c.slot;
    if (!c.saved) player.Press(Bit(liCancel));
  }
  EXPECT_TRUE(fs::is_directory(player.game / "Save06.lsd" / "inside"));
}

TEST(SaveScreen, SavesIntoTheLastSlotAndReturnsToTheMap) {
  Player player("save");
  GameContext& game = player.Game();
  ASSERT_TRUE(LoadGameFromSlot(game, 3));
  ResumeLoadedGame(game);
  game.System->LastSaveSlot = 5;
  const int32_t saves = game.System->SaveCount;

  OpenSaveScreen(game);
  ASSERT_EQ(game.System->CurrentScene, scSaveLoad);
  player.Press(0);
  SaveScene& screen = player.Screen();
  EXPECT_TRUE(screen.IsSetUp);
  EXPECT_EQ(screen.SelectedSlot, 5);
  EXPECT_EQ(screen.TopSlot, 3);
  player.Press(Bit(liUp));
  EXPECT_EQ(screen.SelectedSlot, 4);
  EXPECT_EQ(screen.TopSlot, 3);
  player.Press(Bit(liDecision));

  EXPECT_EQ(game.System->CurrentScene, scField);
  EXPECT_FALSE(screen.IsSetUp);
  EXPECT_EQ(game.System->LastSaveSlot, 4);
  EXPECT_EQ(game.System->SaveCount, saves + 1);
  SaveHeader header;
  ASSERT_TRUE(ReadSlotHeader(game, 4, header));
  EXPECT_EQ(header.LeaderName, "Arlo");
  EXPECT_FALSE(fs::exists(player.game / SaveFileName(5)));

  // From the menu, saving and cancelling both go back to the menu; from the event, cancel
  // goes back to the map.
  OpenSaveScreen(game, true);
  player.Press(0);
  player.Press(Bit(liCancel));
  EXPECT_EQ(game.System->CurrentScene, scMenu);
  OpenSaveScreen(game);
  player.Press(0);
  player.Press(Bit(liCancel));
  EXPECT_EQ(game.System->CurrentScene, scField);
}

TEST(SaveScreen, LoadListStartsOnTheNewestSlotAndScrollsPastTheThirdRow) {
  Player player("list");
  GameContext& game = player.Game();
  OpenLoadScreen(game);
  player.Press(0);
  SaveScene& screen = player.Screen();
  // Slot 3 (town) was saved after slot 2 (meadow).
  EXPECT_EQ(screen.SelectedSlot, 3);
  EXPECT_EQ(screen.TopSlot, 1);
  EXPECT_TRUE(screen.SlotWindow(2).HasGame());
  EXPECT_FALSE(screen.SlotWindow(1).HasGame());
  EXPECT_GT(screen.SlotWindow(3).Faces[0].Width(), 0) << "the leader's face";

  player.Press(Bit(liDown));
  EXPECT_EQ(screen.SelectedSlot, 4);
  EXPECT_EQ(screen.TopSlot, 2);
  EXPECT_EQ(screen.ScrollOffset, -SaveScene::kSlotHeight);
  // No move while the list scrolls; it takes 8 frames, the last of which moves again.
  for (int i = 0; i < 7; ++i) player.Press(Bit(liDown));
  EXPECT_EQ(screen.SelectedSlot, 4);
  EXPECT_EQ(screen.ScrollOffset, -8);
  player.Press(Bit(liDown));
  EXPECT_EQ(screen.SelectedSlot, 5);
  EXPECT_EQ(screen.TopSlot, 3);

  // An empty slot does not load.
  player.Press(Bit(liDecision));
  EXPECT_EQ(game.System->CurrentScene, scSaveLoad);
  EXPECT_TRUE(screen.IsSetUp);
}

TEST(SaveScreen, EmptySaveFolderPutsTheCursorOnTheFirstSlot) {
  Player player("empty");
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) fs::remove(player.game / SaveFileName(slot));
  OpenLoadScreen(player.Game());
  player.Press(0);
  EXPECT_EQ(player.Screen().SelectedSlot, 1);
  player.Press(Bit(liDecision));
  EXPECT_EQ(player.Game().System->CurrentScene, scSaveLoad);
}

// Through the real title: down to continue at 300, decision at 310, the load screen then.
std::string TitleInput(const fs::path& dir, const std::string& name, const std::string& more) {
  const fs::path path = dir / (name + ".input");
  std::ofstream(path) << "300 press down\n310 press decision\n" << more;
  return "--input " + Quoted(path);
}

TEST(SaveScreen, ContinueLoadsTheNewestSlotAndResumesOnItsMap) {
  const DemoWithSaves& demo = Demo();
  ASSERT_FALSE(demo.townDump.empty());
  const fs::path dump = demo.dir / "continued.json";
  ASSERT_EQ(test::Run(PlayerRun(demo.game, 480,
                                TitleInput(demo.dir, "continue", "340 press decision\n") + " --dump-state " +
                                    Quoted(dump))),
            0);
  const std::string state = test::ReadFileBytes(dump);
  EXPECT_EQ(DumpValue(state, "scene"), "0");
  EXPECT_EQ(DumpValue(state, "map"), "1");
  for (const char* key : {"map", "party_x", "party_y", "gold", "frames"})
    EXPECT_EQ(DumpValue(state, key), DumpValue(demo.townDump, key)) << key;
}

TEST(SaveScreen, CancelReturnsToTheTitleOnContinue) {
  const DemoWithSaves& demo = Demo();
  struct Case {
    const char* more;
    int frames;
    const char* scene;
  } cases[] = {
      {"", 335, "5"},                                          // the load screen is open
      {"340 press cancel\n", 400, "6"},                        // cancel: the title
      {"340 press cancel\n400 press decision\n", 440, "5"},    // its cursor is on continue
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path dump = demo.dir / ("cancel" + std::to_string(n) + ".json");
    ASSERT_EQ(test::Run(PlayerRun(demo.game, c.frames,
                                  TitleInput(demo.dir, "cancel" + std::to_string(n++), c.more) + " --dump-state " +
                                      Quoted(dump))),
              0);
    EXPECT_EQ(DumpValue(test::ReadFileBytes(dump), "scene"), c.scene) << c.more;
  }
}

}  // namespace
}  // namespace veskan
