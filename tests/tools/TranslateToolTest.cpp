// veskan-tool translate on the greeter's game: the templates it extracts, and check and update
// after the game changed under its translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/PoFile.h"
#include "data/Translation.h"
#include "demo/DemoFixture.h"
#include "demo/TranslationFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun Tool(const std::string& args) {
  ToolRun run;
  FILE* p = ::popen((std::string(VESKAN_TOOL) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return run;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
  const int st = ::pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

const PoEntry* Find(const PoFile& po, const std::string& context, const std::string& original) {
  for (const PoEntry& e : po.Entries)
    if (e.Context == context && e.Original == original) return &e;
  return nullptr;
}

// The counts of one file's row of the check's table: entries, translated, untranslated,
// fuzzy, obsolete, codes differ.
std::vector<int> Row(const std::string& report, const std::string& file) {
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name != file) continue;
    std::vector<int> counts;
    for (int n; words >> n;) counts.push_back(n);
    return counts;
  }
  return {};
}

struct Greeter {
  Greeter() : dir(test::FreshFolder("translate-tool")), game(test::MakeGreeterGame(dir)) {}
  ~Greeter() { fs::remove_all(dir); }
  // Rebuilds the first map with `from` replaced by `to` in its text.
  void Change(const std::string& from, const std::string& to) {
    std::string text = test::ReadFileBytes(dir / "Map0001.lmu.txt");
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir / "Map0001.lmu.txt") << text;
    ASSERT_EQ(Tool("build " + Quoted(dir / "Map0001.lmu.txt") + " -o " + Quoted(game / "Map0001.lmu")).status,
              0);
  }
  fs::path Language() const { return game / "Language" / "Deutsch"; }

  fs::path dir;
  fs::path game;
};

TEST(TranslateTool, ExtractsEveryKindOfStringWithWhereItIsUsed) {
  const Greeter g;
  const fs::path out = g.dir / "templates";
  const ToolRun run = Tool("translate extract " + Quoted(g.game) + " -o " + Quoted(out));
  ASSERT_EQ(run.status, 0) << run.out;
  for (const char* name :
       {"VESKAN.ldb.pot", "VESKAN.lmt.pot", "Map0001.lmu.pot", "Map0002.lmu.pot", "Map0003.lmu.pot"})
    EXPECT_TRUE(fs::exists(out / name)) << name;
  const PoFile map = PoFile::Read((out / "Map0001.lmu.pot").string());
  const PoFile db = PoFile::Read((out / "VESKAN.ldb.pot").string());
  const PoFile tree = PoFile::Read((out / "VESKAN.lmt.pot").string());
  struct Case {
    const PoFile* po;
    std::string context, original, place;
  };
  const std::vector<Case> cases = {
      {&map, "message", "Hello \\N[1]! Take this \\C[2]gift\\C[0].",
       "Map0001, event 90 (Greeter), page 1, line 1"},
      {&map, "message", "One\nTwo\nThree\nFour", "Map0001, event 90 (Greeter), page 1, line 2"},
      {&map, "message", "Potion", "Map0001, event 90 (Greeter), page 1, line 7"},
      {&map, "choice", "Potion", "Map0001, event 90 (Greeter), page 1, line 9"},
      {&map, "choice", "Right", "Map0001, event 90 (Greeter), page 1, line 11"},
      {&map, "hero name", "Wanderer", "Map0001, event 90 (Greeter), page 1, line 14"},
      {&db, "item name", "Potion", "item 1 (Potion)"},
      {&db, "item description", "Restores 50 HP.", "item 1 (Potion)"},
      {&db, "hero title", "Swordsman", "hero 1 (Arlo)"},
      {&db, "skill name", "Ember", "skill 2 (Ember)"},
      {&db, "monster name", "Mossy Golem", "monster 4"},
      {&db, "condition name", "Poison", "condition 2 (Poison)"},
      {&db, "battle command", "Defend", "battle command 3"},
      {&db, "term 114", "New Game", "vocabulary"},
      {&db, "shop 1, text 3", "Buy", "vocabulary"},
      {&db, "message", "Golem: Who walks the old path? Turn back, or stay\nhere with the stones forever!",
       "troop 4 (Mossy Golem), page 1, line 1"},
      {&tree, "map name", "Lanternvale", "map 1"},
  };
  for (const Case& c : cases) {
    const PoEntry* e = Find(*c.po, c.context, c.original);
    ASSERT_NE(e, nullptr) << c.context << ": " << c.original;
    EXPECT_EQ(e->Translation, "");
    EXPECT_NE(std::find(e->Places.begin(), e->Places.end(), c.place), e->Places.end())
        << c.original << " at " << (e->Places.empty() ? "" : e->Places.front());
  }
  // The "Quit" of the menu and of the title are different terms: two entries.
  EXPECT_NE(Find(db, "term 112", "Quit"), nullptr);
  EXPECT_NE(Find(db, "term 117", "Quit"), nullptr);
}

TEST(TranslateTool, CheckAndUpdateFollowAChangedGame) {
  Greeter g;
  const std::string check = "translate check " + Quoted(g.game) + " Deutsch";
  ToolRun before = Tool(check);
  ASSERT_EQ(before.status, 0) << before.out;
  // Entries, translated, untranslated, fuzzy, obsolete, codes differ. The entry of another tool
  // ("Right", without a context) counts as the choice's translation.
  EXPECT_EQ(Row(before.out, "Map0001.lmu.po"), (std::vector<int>{23, 6, 17, 0, 0, 0})) << before.out;
  EXPECT_EQ(Row(before.out, "VESKAN.lmt.po"), (std::vector<int>{5, 0, 5, 0, 0, 0})) << before.out;
  // A file of a map the game does not have: every entry in it is obsolete.
  std::ofstream(g.Language() / "Map0099.lmu.po") << "msgctxt \"message\"\nmsgid \"Gone\"\nmsgstr \"Weg\"\n";
  EXPECT_EQ(Row(Tool(check).out, "Map0099.lmu.po"), (std::vector<int>{0, 0, 0, 0, 1, 0}));
  fs::remove(g.Language() / "Map0099.lmu.po");

  // An update with nothing changed gives every entry its places and the other tool's entry
  // its context, and loses nothing.
  const std::string update = "translate update " + Quoted(g.game) + " " + Quoted(g.Language());
  ASSERT_EQ(Tool(update).status, 0);
  EXPECT_EQ(Row(Tool(check).out, "Map0001.lmu.po"), (std::vector<int>{23, 6, 17, 0, 0, 0}));
  EXPECT_EQ(Find(PoFile::Read((g.Language() / "Map0001.lmu.po").string()), "choice", "Right")->Translation,
            "Rechts");

  // The game changes: a message is reworded, the name command's name is gone.
  g.Change("10110 @0 \"Potion\"", "10110 @0 \"Potions!\"");
  g.Change("10610 @0 \"Wanderer\" 1", "10610 @0 \"\" 1");
  ToolRun changed = Tool(check);
  EXPECT_EQ(Row(changed.out, "Map0001.lmu.po"), (std::vector<int>{22, 4, 18, 0, 2, 0})) << changed.out;

  ASSERT_EQ(Tool(update).status, 0);
  const PoFile merged = PoFile::Read((g.Language() / "Map0001.lmu.po").string());
  // Kept, and offered for the changed words at the same place, marked for a look.
  EXPECT_EQ(Find(merged, "choice", "Potion")->Translation, "Heiltrank");
  const PoEntry* reworded = Find(merged, "message", "Potions!");
  ASSERT_NE(reworded, nullptr);
  EXPECT_EQ(reworded->Translation, "Trank?");
  EXPECT_TRUE(reworded->Fuzzy);
  EXPECT_TRUE(Find(merged, "hero name", "Wanderer")->Obsolete);
  ToolRun after = Tool(check);
  EXPECT_EQ(Row(after.out, "Map0001.lmu.po"), (std::vector<int>{22, 4, 17, 1, 2, 0})) << after.out;
  // A file the translation lacked is made, every entry in it untranslated.
  EXPECT_EQ(PoFile::Read((g.Language() / "Map0002.lmu.po").string()).Entries.size(), 8u);
}

TEST(TranslateTool, UpdateStartsATranslationThatIsNotThereYet) {
  const Greeter g;
  const ToolRun run = Tool("translate update " + Quoted(g.game) + " Polski");
  ASSERT_EQ(run.status, 0) << run.out;
  const fs::path started = g.game / "Language" / "Polski";
  for (const char* name :
       {"VESKAN.ldb.po", "VESKAN.lmt.po", "Map0001.lmu.po", "Map0002.lmu.po", "Map0003.lmu.po"})
    EXPECT_TRUE(fs::exists(started / name)) << name;
  EXPECT_EQ(Row(Tool("translate check " + Quoted(g.game) + " polski").out, "Map0001.lmu.po"),
            (std::vector<int>{23, 0, 23, 0, 0, 0}));
  // The existing one, found in another letter case, is brought up to date, not started anew.
  ASSERT_EQ(Tool("translate update " + Quoted(g.game) + " deutsch").status, 0);
  EXPECT_EQ(Translation::ListInGame(g.game), (std::vector<std::string>{"Deutsch", "Polski"}));
  EXPECT_TRUE(fs::exists(g.Language() / "VESKAN.lmt.po"));
  EXPECT_EQ(Tool("translate update " + Quoted(g.game) + " ..").status, 2);
}

TEST(TranslateTool, CheckFailsOnControlCodesLostInTranslation) {
  Greeter g;
  std::ofstream(g.Language() / "Map0003.lmu.po") << "msgctxt \"message\"\nmsgid \"The rune hums. The meadow "
                                                    "calls you back.\"\nmsgstr \"Die Rune \\\\N[1].\"\n";
  const ToolRun run = Tool("translate check " + Quoted(g.game) + " Deutsch");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Map0003.lmu.po: control codes differ: \"The rune hums"), std::string::npos)
      << run.out;
  EXPECT_EQ(Row(run.out, "Map0003.lmu.po"), (std::vector<int>{3, 1, 2, 0, 0, 1})) << run.out;
}

TEST(TranslateTool, BadArgumentsAndFoldersAreClearErrors) {
  const Greeter g;
  struct Case {
    std::string args;
    int status;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"translate", 2, "usage: veskan-tool translate"},
      {"translate rename x", 2, "unknown action rename"},
      {"translate extract " + Quoted(g.game), 2, "usage"},
      {"translate extract " + Quoted(g.dir) + " -o " + Quoted(g.dir / "out"), 1, "not a game folder"},
      {"translate check " + Quoted(g.game) + " Klingon", 1,
       "Language/Klingon: the game has no such translation"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << ": " << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << c.args << ": " << run.out;
  }
}

}  // namespace
}  // namespace veskan
