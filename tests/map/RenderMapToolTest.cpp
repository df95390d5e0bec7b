// render-map draws each event with the page a new game would show: every switch off, every
// variable 0, the initial party.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MapFixtures.h"
#include "data/EventRecord.h"
#include "data/HeroRecord.h"
#include "graphics/ImageLoader.h"

namespace veskan::test {
namespace {

using Condition = EventPageCondition;

// Map 1 as the tool draws it (24 bits a pixel); empty when the tool fails.
DecodedImage RenderMapOne(const GameFolder& game) {
  const std::string out = (game.dir / "out.png").string();
  DecodedImage image;
  const std::string command =
      std::string(VESKAN_TOOL) + " render-map " + game.Folder() + " 1 -o " + out + " > /dev/null";
  if (std::system(command.c_str()) == 0) LoadImageFile(image, out, true);
  return image;
}

// Whether the sheet drawn in index 77 covers the middle of tile (x, 5)'s sprite.
bool SpriteOnRowFive(const DecodedImage& image, int x) {
  if (image.BitsPerPixel != 24) return false;
  const uint8_t* px = image.Row(80) + 3 * (x * 16 + 8);
  return (px[2] & 0xF8) == (77 & 7) << 5 && (px[1] & 0xFC) == ((77 >> 3) & 7) << 5;
}

TEST(RenderMapTool, DrawsThePagesANewGameShows) {
  GameFolder game("render-pages");
  game.AddPicture("ChipSet", "tiles", MakeBitmap(480, 256, [](int, int) { return 100; }));
  game.AddPicture("CharSet", "walker", MakeBitmap(288, 256, [](int, int) { return 77; }));
  game.database.Heroes.FindOrCreate(1);
  game.database.Heroes.FindOrCreate(2);
  game.database.System.InitialParty = {1};
  game.database.System.PartyCount = 1;
  struct Case {
    int x;
    uint8_t flags;
    int32_t hero;
    bool drawn;
  } cases[] = {
      {2, Condition::kHero, 1, true},       // hero 1 starts in the party
      {6, Condition::kHero, 2, false},      // hero 2 does not
      {10, Condition::kSwitchA, 1, false},  // every switch is off
      {14, Condition::kVariable, 1, true},  // variable 1 >= 0 holds at 0
  };
  game.AddMap(1, 20, 15, 5002, 10000, [&](MapRecord& unit) {
    for (const Case& c : cases) {
      EventRecord& e = unit.Events.Append();
      e.X = c.x;
      e.Y = 5;
      EventPageRecord& page = e.Pages.FindOrCreate(1);
      page.SpriteName = "walker";
      page.Condition.Flags = c.flags;
      page.Condition.HeroId = c.hero;
    }
  });
  game.Write(1, 0, 0);
  const DecodedImage image = RenderMapOne(game);
  for (const Case& c : cases) EXPECT_EQ(SpriteOnRowFive(image, c.x), c.drawn) << "the event at x " << c.x;
}

// A translated game: Japanese terms left in the database, file names in the translators' page.
// Its names are read in the page under which they are found, as the player reads them.
TEST(RenderMapTool, ReadsFileNamesInThePageTheyAreFoundIn) {
  GameFolder game("render-names");
  game.AddPicture("ChipSet", "tiles", MakeBitmap(480, 256, [](int, int) { return 100; }));
  // "Bäume" on disk; the data holds it in Windows-1252, where 0xE4 is "ä".
  game.AddPicture("CharSet", "B\xC3\xA4ume", MakeBitmap(288, 256, [](int, int) { return 77; }));
  const char* japanese[] = {"\x83\x41\x83\x8B\x83\x8D", "\x8E\x80\x82\xF1\x82\xBE",
                            "\x8D\x55\x8C\x82",         "\x96\x68\x8C\xE4",
                            "\x93\xA6\x82\xB0\x82\xE9", "\x83\x41\x83\x43\x83\x65\x83\x80"};
  int id = 1;
  for (const char* name : japanese) {
    HeroRecord& hero = game.database.Heroes.FindOrCreate(id++);
    hero.Name = name;
    hero.CharSet = "B\xE4ume";
  }
  game.AddMap(1, 20, 15, 5002, 10000, [](MapRecord& unit) {
    EventRecord& e = unit.Events.Append();
    e.X = 2;
    e.Y = 5;
    e.Pages.FindOrCreate(1).SpriteName = "B\xE4ume";
  });
  game.Write(1, 0, 0);
  EXPECT_TRUE(SpriteOnRowFive(RenderMapOne(game), 2)) << "the event's character set was not found";
}

}  // namespace
}  // namespace veskan::test
