// A teleport's new map decodes its pictures ahead, while the screen is erased: the run shows
// exactly the frames and ends in exactly the state of a run that decodes them on entry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Log.h"
#include "data/MapRecord.h"
#include "graphics/ImageCache.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Run {
  std::string hashes, state, stats;
};

class MapEntryPrefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    dir_ = fs::temp_directory_path() / ("veskan-prefetch-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    game_ = dir_ / "game";
    fs::copy(fs::path(VESKAN_TEST_BIN_DIR) / "demo", game_, fs::copy_options::recursive);
    // The meadow the playthrough walks to gets a truecolour panorama: the costliest picture to
    // decode, reduced to a palette on the way.
    DecodedImage sky;
    LoadImageFile(sky, (game_ / "Panorama" / "NightSky.png").string(), false);
    DecodedImage rgb;
    rgb.Width = sky.Width * 2;
    rgb.Height = sky.Height * 2;
    rgb.BitsPerPixel = 24;
    for (int y = 0; y < rgb.Height; ++y)
      for (int x = 0; x < rgb.Width; ++x) {
        const PaletteEntry& e = sky.Palette[sky.Row(y / 2)[x / 2]];
        rgb.Pixels.insert(rgb.Pixels.end(), {uint8_t(e.Blue ^ (x & 3)), uint8_t(e.Green ^ (y & 3)), e.Red});
      }
    WritePngFile((game_ / "Panorama" / "Dusk.png").string(), rgb);
    MapRecord meadow;
    meadow.LoadFromFile((game_ / "Map0002.lmu").string());
    meadow.PanoramaEnabled = true;
    meadow.PanoramaName = "Dusk";
    meadow.SaveToFile((game_ / "Map0002.lmu").string());
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::SetQuiet(false);
  }

  veskan::Run Play(const std::string& name, bool prefetch, int frames = 1600) {
    const fs::path out = dir_ / name;
    fs::create_directories(out);
    const std::string command = std::string(prefetch ? "" : "VESKAN_NO_PREFETCH=1 ") + VESKAN_PLAYER +
                                " --headless --seed 7 --frames " + std::to_string(frames) + " --game " +
                                Quoted(game_) + " --input " +
                                Quoted(fs::path(VESKAN_SOURCE_DIR) / "demo" / "playthrough.input") +
                                " --dump-state " + Quoted(out / "state.json") + " --frame-hashes " +
                                Quoted(out / "hashes.txt") + " --stats 2> " + Quoted(out / "stats.txt");
    EXPECT_EQ(RunCommand(command), 0) << command;
    return {ReadAll(out / "hashes.txt"), ReadAll(out / "state.json"), ReadAll(out / "stats.txt")};
  }

  // What --stats counts of the images the run loaded: asked for ahead, or decoded unasked.
  // Both follow from the order of the game's calls, never from how fast a worker was.
  struct Loads {
    long askedAhead = -1, unasked = -1;
  };
  static Loads LoadsOf(const std::string& stats) {
    std::smatch m;
    static const std::regex line("images asked for ahead and used: ([0-9]+), decoded unasked: ([0-9]+)");
    if (!std::regex_search(stats, m, line)) return {};
    return {std::stol(m[1]), std::stol(m[2])};
  }
  static std::string MapEntries(const std::string& stats) {
    std::smatch m;
    static const std::regex line("map entries:([^\n]*)");
    return std::regex_search(stats, m, line) ? std::string(m[1]) : std::string("(no line)");
  }

  fs::path dir_, game_;
};

TEST_F(MapEntryPrefetch, ShowsTheFramesOfDecodingOnEntry) {
  const veskan::Run ahead = Play("ahead", true);
  const veskan::Run onEntry = Play("on-entry", false);
  // The run goes to the meadow and back: two map entries after the first, in both runs alike.
  const std::string entries = MapEntries(ahead.stats);
  EXPECT_NE(entries.find(" 0 -> 1 at frame "), std::string::npos) << ahead.stats;
  EXPECT_NE(entries.find(" 1 -> 2 at frame "), std::string::npos) << ahead.stats;
  EXPECT_NE(entries.find(" 2 -> 1 at frame "), std::string::npos) << ahead.stats;
  EXPECT_EQ(entries, MapEntries(onEntry.stats));
  // What was asked for ahead is exactly what the other run decoded on entry.
  const Loads a = LoadsOf(ahead.stats), e = LoadsOf(onEntry.stats);
  EXPECT_GT(a.askedAhead, 0) << ahead.stats;
  EXPECT_EQ(e.askedAhead, 0) << onEntry.stats;
  EXPECT_GT(e.unasked, 0) << onEntry.stats;
  EXPECT_EQ(a.askedAhead + a.unasked, e.unasked) << ahead.stats << onEntry.stats;
  ASSERT_FALSE(ahead.hashes.empty());
  EXPECT_TRUE(ahead.hashes == onEntry.hashes) << "the frames differ";
  EXPECT_EQ(ahead.state, onEntry.state);
}

TEST_F(MapEntryPrefetch, NewGameShowsTheFramesOfDecodingOnEntry) {
  // New Game is chosen at frame 300 and the start map decodes while the title fades; the party
  // stands on the first map by 420, no teleport yet.
  const veskan::Run ahead = Play("new-game", true, 420);
  const veskan::Run onEntry = Play("new-game-on-entry", false, 420);
  EXPECT_EQ(MapEntries(ahead.stats).find(" 0 -> 1 at frame "), 0u) << ahead.stats;
  EXPECT_EQ(MapEntries(ahead.stats).find("->", 10), std::string::npos) << "one entry only: " << ahead.stats;
  const Loads a = LoadsOf(ahead.stats), e = LoadsOf(onEntry.stats);
  EXPECT_GT(a.askedAhead, 0) << ahead.stats;
  EXPECT_EQ(a.askedAhead + a.unasked, e.unasked) << ahead.stats << onEntry.stats;
  EXPECT_TRUE(ahead.hashes == onEntry.hashes) << "the frames differ";
}

TEST_F(MapEntryPrefetch, TheMapsAnExitLeadsToAreAskedForSoonAfterEntering) {
  const std::string dusk = (game_ / "Panorama" / "Dusk.png").string();
  SharedImageCache().Clear();
  ASSERT_FALSE(SharedImageCache().Knows(dusk));
  // Two seconds on the town map, no teleport made: the south gate leads to the meadow, whose
  // panorama is then already on its way.
  const PlayerOptions options =
      ParseCommandLine({"--headless", "--game", game_.string(), "--start-map", "1", "--frames", "120"});
  platform::Platform platform = platform::CreateHeadlessPlatform();
  {
    GameMain form(options, platform);
    form.Run();
  }
  EXPECT_TRUE(SharedImageCache().Knows(dusk));
}

}  // namespace
}  // namespace veskan
