// A load brings back what the saved game showed: the face of its message and the window skin
// it had changed to, not those of the game that was running.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Log.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngWriter.h"
#include "graphics/SystemGraphic.h"
#include "platform/Platform.h"
#include "save/SaveGame.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

struct Game {
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  explicit Game(const fs::path& game) {
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
  }
  SystemState& System() { return *form->Context().System; }
};

bool FaceDrawn(SystemState& system) {
  const Sheet& face = system.FaceSheet();
  for (int y = 0; y < face.Height(); ++y)
    for (int x = 0; x < face.Width(); ++x)
      if (face.Pixel(x, y) != 0) return true;
  return false;
}

std::vector<uint8_t> SkinReds(SystemState& system) {
  std::vector<uint8_t> reds;
  for (const PaletteEntry& entry : system.SystemGraphic().SystemSheet.Palette) reds.push_back(entry.Red);
  return reds;
}

TEST(LoadRefresh, FaceAndChangedSkinOfTheSaveAreInPlaceAfterALoad) {
  const fs::path dir = test::FreshFolder("load-refresh");
  const fs::path game = dir / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  // A second skin that differs from the first in every colour.
  DecodedImage skin;
  LoadImageFile(skin, (game / "System" / "Skin.png").string());
  ASSERT_EQ(skin.BitsPerPixel, 8);
  for (PaletteEntry& entry : skin.Palette) entry.Red = static_cast<uint8_t>(255 - entry.Red);
  WritePngFile((game / "System" / "Night.png").string(), skin);

  std::vector<uint8_t> nightReds;
  {
    // A game on its map, saved and taken up again with the face and skin changed.
    ASSERT_EQ(test::Run(std::string(VESKAN_PLAYER) +
                        " TestPlay HideTitle --headless --frames 40 --save-at 30:1 --game " +
                        test::Quoted(game) + " 2>/dev/null"),
              0);
    Game saved(game);
    ASSERT_TRUE(LoadGameFromSlot(saved.form->Context(), 1));
    SystemState& system = saved.System();
    system.SetSystemGraphic("Night", false, false);
    nightReds = SkinReds(system);
    system.FaceName = "Faces";
    system.FaceIndex = 0;
    system.FaceShown = true;
    system.LoadFace();
    ASSERT_TRUE(FaceDrawn(system));
    ASSERT_TRUE(SaveGameToSlot(saved.form->Context(), 1));
  }

  Game loaded(game);
  SystemState& system = loaded.System();
  ASSERT_FALSE(FaceDrawn(system));
  ASSERT_NE(SkinReds(system), nightReds);
  ASSERT_TRUE(LoadGameFromSlot(loaded.form->Context(), 1));
  EXPECT_TRUE(FaceDrawn(system));
  EXPECT_EQ(SkinReds(system), nightReds);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
