// battle-sim says who fights: the battle-test party, else the initial party (and says so), and
// refuses when nobody can, rather than report battles everyone escaped.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Database.h"
#include "demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

test::PlayerRun Sim(const fs::path& game) {
  test::PlayerRun run;
  FILE* p = ::popen(
      (std::string(VESKAN_TOOL) + " battle-sim " + test::Quoted(game) + " 1 --seeds 3 2>&1").c_str(), "r");
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.err.append(buf, n);
  const int st = ::pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

TEST(BattleSimTool, FightsWithTheInitialPartyOrRefuses) {
  // The demo's battle-test party is empty.
  const test::PlayerRun demo = Sim(test::BuiltDemo());
  EXPECT_EQ(demo.status, 0) << demo.err;
  EXPECT_NE(demo.err.find("the battle-test party is empty; the initial party fights (heroes 1, 2, 3)"),
            std::string::npos)
      << demo.err;
  EXPECT_NE(demo.err.find("3 won"), std::string::npos) << demo.err;

  const fs::path dir = test::FreshFolder("battle-sim-nobody");
  Database database;
  database.Load(test::BuiltDemo().string() + "/");
  database.System.InitialParty.clear();
  database.System.PartyCount = 0;
  database.Save((dir / "VESKAN.ldb").string());
  const test::PlayerRun nobody = Sim(dir);
  EXPECT_EQ(nobody.status, 1) << nobody.err;
  EXPECT_NE(nobody.err.find("no hero can fight troop 1"), std::string::npos) << nobody.err;
  EXPECT_EQ(nobody.err.find("escaped"), std::string::npos) << nobody.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
