// Where saves are found and how the list of slots moves: of two copies of a slot the newer is
// read, and the list scrolls only when the cursor passes its third row.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "game/GameContext.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "save/SaveFile.h"
#include "save/SaveScene.h"
#include "save/SaveStore.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SaveSlots, OfTwoCopiesOfASlotTheNewerIsRead) {
  const fs::path dir = test::FreshFolder("save-slots-newer");
  const fs::path game = dir / "game", data = dir / "data";
  ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  SaveStore store(game.string(), "game");
  const fs::path user = store.UserFolder();
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* what;
    int gameAge, userAge;  // seconds before now
    const char* read;
  } cases[] = {
      {"the game folder's is newer", 10, 100, "in the game folder"},
      {"the user folder's is newer", 100, 10, "in the user folder"},
  };
  for (const Case& c : cases) {
    WriteText(game / "Save01.lsd", "in the game folder");
    WriteText(user / "Save01.lsd", "in the user folder");
    fs::last_write_time(game / "Save01.lsd", now - std::chrono::seconds(c.gameAge));
    fs::last_write_time(user / "Save01.lsd", now - std::chrono::seconds(c.userAge));
    EXPECT_EQ(store.ReadSlot(1).value_or("(none)"), c.read) << c.what;
  }
  // With one copy only, that one.
  fs::remove(game / "Save01.lsd");
  EXPECT_EQ(store.ReadSlot(1).value_or("(none)"), "in the user folder");
  unsetenv("XDG_DATA_HOME");
  fs::remove_all(dir);
}

TEST(SaveSlots, TheListScrollsOnlyWhenTheCursorPassesItsThirdRow) {
  // A demo without saves: the load list opens on slot 1 at the top.
  const fs::path game = test::FreshFolder("save-slots-list") / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) fs::remove(game / SaveFileName(slot));
  const PlayerOptions options = ParseCommandLine({"--headless", "--game", game.string()});
  platform::Platform platform = platform::CreateHeadlessPlatform();
  GameMain form(options, platform);
  GameContext& context = form.Context();
  SaveScene& screen = *dynamic_cast<SaveScene*>(context.Scene(scSaveLoad));
  MultiInput& input = *context.Input;
  auto press = [&](int key) {
    input.Pressed = input.Repeat = key < 0 ? 0 : 1u << key;
    screen.Update();
    input.Pressed = input.Repeat = 0;
    // The scroll runs its frames before the next move.
    for (int i = 0; i < 20 && screen.ScrollOffset != 0; ++i) screen.Update();
  };
  OpenLoadScreen(context);
  press(-1);
  ASSERT_EQ(screen.SelectedSlot, 1);
  ASSERT_EQ(screen.TopSlot, 1);
  struct Step {
    int key;
    int slot, top;
  } steps[] = {
      {liDown, 2, 1}, {liDown, 3, 1}, {liDown, 4, 2}, {liDown, 5, 3}, {liUp, 4, 3},
      {liUp, 3, 3},   {liUp, 2, 2},   {liUp, 1, 1},   {liUp, 1, 1},
  };
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(screen.SelectedSlot, s.slot) << "after " << (s.key == liDown ? "down" : "up");
    EXPECT_EQ(screen.TopSlot, s.top) << "at slot " << s.slot;
  }
  // At the last slot the list stops.
  for (int i = 0; i < 20; ++i) press(liDown);
  EXPECT_EQ(screen.SelectedSlot, kSaveSlotCount);
  EXPECT_EQ(screen.TopSlot, kSaveSlotCount - 2);
  fs::remove_all(game.parent_path());
}

}  // namespace
}  // namespace veskan
