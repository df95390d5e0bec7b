// A game that names a face from the shared package, played where there is no package: the name
// entry opens with an empty face frame and one warning; under --strict the face is an error.
#include <gtest/gtest.h>

#include <fstream>

#include "DemoFixture.h"
#include "data/Database.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The demo, whose first hero's face is "Actor1" (a package face) and whose first map opens the
// name entry for that hero as soon as the game starts.
fs::path GameNamingAPackageFace(const std::string& name) {
  const fs::path game = test::FreshFolder(name) / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  Database db;
  db.Parse(test::ReadFileBytes(game / "VESKAN.ldb"), "VESKAN.ldb");
  db.Heroes.FindById(1)->FaceSet = "Actor1";
  std::ofstream(game / "VESKAN.ldb", std::ios::binary | std::ios::trunc) << db.Serialize();

  const DataFileKind& kind = *FindDataFileKind("map");
  std::unique_ptr<CatalogBaseItem> root = kind.Create();
  kind.Read(*root, test::ReadFileBytes(game / "Map0001.lmu"), "Map0001.lmu");
  std::string text = DumpText(kind, *root);
  const std::string eventsEnd = "\n  }\n}\ntrailing_bytes";
  const size_t at = text.rfind(eventsEnd);
  if (at == std::string::npos) return {};
  text.insert(at + 1,
              "    item 90 {\n"
              "      name = \"Naming\"\n"
              "      pages = {\n"
              "        item 1 {\n"
              "          trigger = [3]\n"
              "          command_data = events {\n"
              "            10740 @0 \"\" 1 0 1\n"
              "            0 @0 \"\"\n"
              "          }\n"
              "        }\n"
              "      }\n"
              "    }\n");
  BuiltFile built = ParseText(text, "Map0001.lmu.txt");
  std::ofstream(game / "Map0001.lmu", std::ios::binary | std::ios::trunc) << built.Kind->Write(*built.Root);
  return game;
}

TEST(NoPackage, GameReachesItsNameEntryWithoutThePackageFace) {
  const fs::path game = GameNamingAPackageFace("no-package");
  ASSERT_FALSE(game.empty());
  const fs::path state = game.parent_path() / "state.json";
  const test::PlayerRun run = test::RunPlayerWith("--headless --frames 200 --start-map 1 --game " +
                                                  Quoted(game) + " --dump-state " + Quoted(state));
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string dump = test::ReadFileBytes(state);
  EXPECT_NE(dump.find("\"scene\":4"), std::string::npos) << "the name entry is open: " << dump;
  EXPECT_NE(run.err.find("Actor1"), std::string::npos) << "one warning names the face: " << run.err;

  const test::PlayerRun strict =
      test::RunPlayerWith("--headless --strict --frames 200 --start-map 1 --game " + Quoted(game));
  EXPECT_NE(strict.status, 0);
  EXPECT_NE(strict.err.find("Actor1"), std::string::npos) << strict.err;
  fs::remove_all(game.parent_path());
}

}  // namespace
}  // namespace veskan
