// veskan-tool check on small game folders made by our writers.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// Runs the built veskan-tool as a separate process and judges it by its exit code and printed
// text. CheckFolder holds a small sound game in memory; a test alters it, has WriteGame put it on
// disk, may then spoil or add files, and passes the folder to RunTool. A ToolRun carries back the
// exit code and the output. The tests tell three codes apart: 0 when every file could be read,
// even with warnings, 1 when a file failed, and 2 when the command line was wrong.
struct ToolRun {
  int status = -1;
  std::string out;
};

// The shell splits the command line, so `args` can hold several arguments, and a path in it must
// contain no spaces or shell characters. Standard error is joined to standard output, so a test
// finds a message whichever stream it was printed to.
ToolRun RunTool(const std::string& args) {
  ToolRun run;
  FILE* p = ::popen((std::string(VESKAN_TOOL) + " " + args + " 2>&1").c_str(), "r");
  // The status stays -1 here, a value no test accepts, so a tool that could not be started fails
  // the test.
  if (!p) return run;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
  // The pipe has been read to its end by now, so the tool cannot be stuck on a full pipe while
  // pclose waits for it. The result is a wait status, not an exit code, and must be decoded.
  int st = ::pclose(p);
  // A tool ended by a signal gives -1, which keeps a crash apart from the codes 0, 1 and 2.
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

// Replaces a file that is already there, which lets a test overwrite one part of a game that
// WriteGame has written. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The members are only the game in memory: a change to db_, tree_ or map_ reaches the tool only if
// it is made before WriteGame.
class CheckFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("veskan_check_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Root 0, maps 1 and 2, area 3 of map 1.
    tree_.FindOrCreate(0).Name = "Game";
    tree_.FindOrCreate(1).ParentId = 0;
    tree_.FindOrCreate(2).ParentId = 1;
    MapInfo& area = tree_.FindOrCreate(3);
    area.ParentId = 1;
    // An area is an entry of the tree without a map file, so WriteGame writes none for id 3.
    area.EntryKind = MapInfo::kKindArea;
    tree_.TreeOrder = {0, 1, 3, 2};
    tree_.StartPosition.MapIds[0] = 1;
    map_.Resize(10, 8);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Both map files get the same map_, so whatever a test puts into it is found twice. The counts
  // expected below depend on this.
  void WriteGame() {
    WriteFile(dir_ / "VESKAN.ldb", db_.Serialize());
    WriteFile(dir_ / "VESKAN.lmt", tree_.WriteFile());
    WriteFile(dir_ / "Map0001.lmu", map_.WriteFile());
    WriteFile(dir_ / "Map0002.lmu", map_.WriteFile());
  }
  fs::path dir_;
  Database db_;
  MapTree tree_;
  MapRecord map_;
};

TEST_F(CheckFolder, SoundFolderPassesAndNamesEveryFile) {
  WriteGame();
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("VESKAN.ldb: ok"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("VESKAN.lmt: ok"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Map0002.lmu: ok"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Map0003.lmu"), std::string::npos) << "areas have no file of their own";
}

TEST_F(CheckFolder, BrokenFilesFailWithWhatAndWhere) {
  WriteGame();
  std::string cut = map_.WriteFile();
  // Half of a valid map starts with a good header and then breaks off, so the failure has an
  // offset inside the file to report.
  WriteFile(dir_ / "Map0001.lmu", cut.substr(0, cut.size() / 2));
  fs::remove(dir_ / "Map0002.lmu");
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Map0001.lmu: FAILED"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("offset"), std::string::npos) << run.out;
  // Both maps are reported from one run: the check goes on after the first file that fails.
  EXPECT_NE(run.out.find("Map0002.lmu: FAILED"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("file not found"), std::string::npos) << run.out;
}

TEST_F(CheckFolder, WrongHeaderAndMissingTreeAreReported) {
  WriteGame();
  std::string bad = tree_.WriteFile();
  // Byte 0 is the length of the header text, so this changes its first letter. The length still
  // fits, and only the comparison of the text can fail.
  bad[1] = 'Z';
  WriteFile(dir_ / "VESKAN.lmt", bad);
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("shigunichi"), std::string::npos) << run.out;
  fs::remove(dir_ / "VESKAN.lmt");
  run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("VESKAN.lmt: FAILED"), std::string::npos) << run.out;
}

TEST_F(CheckFolder, DanglingReferencesAreReportedWithoutFailing) {
  // Three separate faults in the tree: a parent that does not exist, two entries that are each
  // other's parent, and a start position on an unknown map. The cycle must also not keep the tool
  // from finishing.
  tree_.FindOrCreate(2).ParentId = 9;
  tree_.FindOrCreate(4).ParentId = 5;
  tree_.FindOrCreate(5).ParentId = 4;
  tree_.StartPosition.MapIds[1] = 77;
  EventRecord& e = map_.Events.FindOrCreate(1);
  EventPageRecord& p = e.Pages.LookupById(1);
  // Emptying the page first makes the teleport below command 1, the number the expected message
  // names.
  p.Commands.Clear();
  // The first parameter is the target map. Map 42 is not in the tree.
  p.Commands.Append({10810, 0, "", {42, 1, 1}});
  // Code 0 closes a command list; the lists built in these tests all end with it.
  p.Commands.Append({0, 0, "", {}});
  WriteGame();
  // Entries 4 and 5 are maps, so they need files. Without them the check would end with status 1
  // for missing files and hide that dangling references alone leave it at 0.
  WriteFile(dir_ / "Map0004.lmu", MapRecord().WriteFile());
  WriteFile(dir_ / "Map0005.lmu", MapRecord().WriteFile());
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* want : {"entry 2: parent 9 is not in the tree", "entry 4: its parents form a cycle",
                           "start position of the vehicle 1: map 77",
                           "event 1 page 1 command 1: teleport target map 42 does not exist"})
    EXPECT_NE(run.out.find(want), std::string::npos) << want << "\n" << run.out;
}

TEST_F(CheckFolder, RecordsNamedByTheDataMustBeInTheDatabase) {
  // This leaves switches 1 to 3, so 3 is the last id that exists and 4 the first that does not.
  // Common events likewise end at 2.
  db_.Switches.ResetToCount(3);
  db_.CommonEvents.ResetToCount(2);
  CommonEventRecord& common = db_.CommonEvents.LookupById(2);
  common.SwitchFlag = true;
  common.SwitchId = 8;
  common.Commands.Clear();
  // A first parameter of 0 calls a common event, whose id is the second parameter: 5, where only 1
  // and 2 exist. With 1 in first place, as in the page below, the second parameter is a map event
  // and the third its page.
  common.Commands.Append({12330, 0, "", {0, 5, 0}});
  common.Commands.Append({0, 0, "", {}});
  tree_.FindOrCreate(2).Encounters.FindOrCreate(1).TroopId = 30;
  map_.ChipSetId = 44;
  EventPageRecord& p = map_.Events.FindOrCreate(3).Pages.LookupById(1);
  // Both conditions are switched on, so the pair tests the edge: switch 3 must pass and switch 4
  // must be reported.
  p.Condition.Flags = EventPageCondition::kSwitchA | EventPageCondition::kSwitchB;
  p.Condition.SwitchA = 3;  // exists
  p.Condition.SwitchB = 4;
  // Byte 0x21 is the move command and byte 0x09 its operand, so switches named inside a packed
  // route are checked as well.
  p.MoveRoute.SetCommands(std::string("\x21\x09", 2));  // switch 9 off
  p.Commands.Clear();
  p.Commands.Append({12330, 0, "", {1, 3, 2}});   // page 2 of this event: missing
  p.Commands.Append({12330, 0, "", {1, 10005, 1}});  // this event: fine
  p.Commands.Append({0, 0, "", {}});
  WriteGame();
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* want : {"common event 2: condition switch 8 does not exist",
                           "common event 2 command 1: called common event 5 does not exist",
                           "entry 2 encounters: troop 30 does not exist", "map: tileset 44 does not exist",
                           "event 3 page 1: condition switch 4 does not exist",
                           "event 3 page 1 move route: switch 9 does not exist",
                           "event 3 page 1 command 1: called event page 2 does not exist"})
    EXPECT_NE(run.out.find(want), std::string::npos) << want << "\n" << run.out;
  EXPECT_EQ(run.out.find("condition switch 3"), std::string::npos) << run.out;
  // Command 2 of the page calls the event it stands in, through id 10005, and must not be taken
  // for a call to a missing event 10005.
  EXPECT_EQ(run.out.find("command 2"), std::string::npos) << run.out;
}

TEST_F(CheckFolder, ResourcesNamedByTheDataAreLookedUpLikeThePlayerDoes) {
  db_.System.TitlePicture = "Start";
  db_.System.Music[0].Name = "(OFF)";  // silence names no file
  db_.Tilesets.FindOrCreate(1).Graphic = "Tiles";
  tree_.FindOrCreate(1).MusicMode = MapInfo::kMusicPlay;
  tree_.FindOrCreate(1).Music.Name = "Theme";
  map_.PanoramaEnabled = true;
  map_.PanoramaName = "Sky";
  WriteGame();
  // The folder is in lower case and the file in capitals, while the report would say Title/Start:
  // both parts of the path are matched without regard to case. An empty file is enough, as its
  // presence is what counts here.
  fs::create_directories(dir_ / "title");
  WriteFile(dir_ / "title" / "START.PNG", "");  // found in any letter case
  // This ChipSet folder lies inside "package", not directly in the game folder, so the first run
  // misses the sheet and only the run with --package finds it.
  fs::create_directories(dir_ / "package" / "ChipSet");
  WriteFile(dir_ / "package" / "ChipSet" / "Tiles.png", "");

  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << "missing resources do not fail the check: " << run.out;
  EXPECT_NE(run.out.find("ChipSet/Tiles: named in 1 place (VESKAN.ldb tileset 1)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Music/Theme: named in 1 place (VESKAN.lmt map 1)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Panorama/Sky: named in 2 places (Map0001.lmu map, Map0002.lmu map)"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Title/"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("(OFF)"), std::string::npos) << run.out;

  run = RunTool("check --package " + (dir_ / "package").string() + " " + dir_.string());
  EXPECT_EQ(run.out.find("ChipSet/Tiles"), std::string::npos) << "the package folder has it: " << run.out;
}

TEST_F(CheckFolder, MissingResourcesAreGroupedByNameAndByWhetherTheGameUsesThem) {
  // Ten events name one missing sheet; a monster in no troop and a tileset no map has name files
  // the game never loads.
  for (int i = 1; i <= 10; ++i) {
    EventRecord& e = map_.Events.FindOrCreate(i);
    // Ten events in each of two identical maps make the 20 places expected below, reported as one
    // name.
    e.Pages.FindOrCreate(1).SpriteName = "Crowd";
  }
  db_.Monsters.FindOrCreate(1).Graphic = "Slime";
  db_.Monsters.FindOrCreate(2).Graphic = "Bat";
  // Membership in a troop is what makes monster 2 count as used. Monster 1 is in none, so its
  // picture belongs to the second group.
  db_.Troops.FindOrCreate(1).Members.FindOrCreate(1).MonsterId = 2;
  db_.Tilesets.FindOrCreate(1).Graphic = "World";
  db_.Tilesets.FindOrCreate(7).Graphic = "Unused";
  WriteGame();
  ToolRun run = RunTool("check " + dir_.string());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string& out = run.out;
  // The number in a heading counts names, not places: Crowd, Bat and World make 3, although Crowd
  // alone is named 20 times. Slime and Unused make the 2 of the other heading.
  const size_t used = out.find("missing resources used by the game (3):");
  const size_t dbOnly = out.find("missing resources named in the database only (2):");
  ASSERT_NE(used, std::string::npos) << out;
  ASSERT_NE(dbOnly, std::string::npos) << out;
  // The groups must come in this order, because the loop below tells them apart by whether a line
  // stands before the second heading.
  EXPECT_LT(used, dbOnly) << out;
  struct {
    const char* line;
    bool used;
  } cases[] = {
      {"  CharSet/Crowd: named in 20 places (Map0001.lmu event 1 page 1, Map0001.lmu event 2 page 1, Map0001.lmu "
       "event 3 page 1, ...)\n",
       true},
      {"  Monster/Bat: named in 1 place (VESKAN.ldb monster 2)\n", true},
      {"  ChipSet/World: named in 1 place (VESKAN.ldb tileset 1)\n", true},
      {"  Monster/Slime: named in 1 place (VESKAN.ldb monster 1)\n", false},
      {"  ChipSet/Unused: named in 1 place (VESKAN.ldb tileset 7)\n", false},
  };
  for (const auto& c : cases) {
    const size_t at = out.find(c.line);
    ASSERT_NE(at, std::string::npos) << c.line << out;
    EXPECT_EQ(at < dbOnly, c.used) << c.line << out;
  }
  EXPECT_EQ(out.find("CharSet/Crowd", out.find("CharSet/Crowd") + 1), std::string::npos) << "one line per name: " << out;
  // The four files are the database, the tree and two maps. Missing resources are counted apart
  // from problems, which stay at 0.
  EXPECT_NE(out.find("\n4 files checked, 0 failed, 0 problems, 3 missing resources used by the game, 2 named in the "
                     "database only\n"),
            std::string::npos)
      << out;
}

TEST(ToolOptions, EveryCommandAnswersHelpAndRefusesUnknownOptions) {
  const fs::path dir = fs::temp_directory_path() / ("veskan_tool_options_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Every command the tool lists, so that a new one is held to the same rules.
  std::vector<std::string> commands;
  {
    // A command is taken from each help line that starts with two spaces; its name runs up to the
    // next space.
    std::istringstream lines(RunTool("--help").out);
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind("  ", 0) == 0) commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // Without a lower limit, a change in the layout of the help could leave the list empty, and the
  // loop would pass without testing anything.
  ASSERT_GE(commands.size(), 9u);
  for (const std::string& cmd : commands) {
    ToolRun help = RunTool(cmd + " --help");
    EXPECT_EQ(help.status, 0) << cmd << ": " << help.out;
    EXPECT_EQ(help.out.rfind("usage: veskan-tool " + cmd + " ", 0), 0u) << cmd << ": " << help.out;
    // More than the usage line: a paragraph, each option of the usage explained, one example.
    const std::string usage = help.out.substr(0, help.out.find('\n'));
    EXPECT_NE(help.out.find("\n\nexample:\n  veskan-tool " + cmd + " "), std::string::npos)
        << cmd << ": " << help.out;
    for (size_t at = 1; at < usage.size(); ++at) {
      // An option starts at a dash that follows a space or an opening bracket. In "[--json]" the
      // first dash qualifies and the second does not, and the dash inside "veskan-tool" is passed
      // over. Starting at 1 keeps the look back at the previous character inside the string.
      if (usage[at] != '-' || (usage[at - 1] != ' ' && usage[at - 1] != '[')) continue;
      // An option at the very end of the line has no space or bracket after it; the search then
      // gives npos and substr takes the rest.
      const std::string option = usage.substr(at, usage.find_first_of(" ]", at) - at);
      EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos) << cmd << " explains no " << option;
    }
    // The path would be a natural output name for a command that writes files, so its absence
    // after the loop shows that the option was refused before anything was made.
    ToolRun bad = RunTool(cmd + " --no-such-option " + (dir / "x").string());
    EXPECT_EQ(bad.status, 2) << cmd << ": " << bad.out;
    EXPECT_NE(bad.out.find("unknown option --no-such-option"), std::string::npos) << cmd << ": " << bad.out;
    EXPECT_NE(bad.out.find("usage: veskan-tool " + cmd + " "), std::string::npos) << cmd << ": " << bad.out;
  }
  // Neither --help nor a bad option may make anything.
  EXPECT_FALSE(fs::exists("--help"));
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_EQ(RunTool("render-music a.mid b.wav --seconds ten").status, 2);
  fs::remove_all(dir);
}

TEST_F(CheckFolder, JsonReportAndFileNamesInAnyCase) {
  // The files are written one by one instead of through WriteGame because their names must differ
  // in case from the usual ones.
  WriteFile(dir_ / "Veskan.LDB", db_.Serialize());
  WriteFile(dir_ / "veskan.LMT", tree_.WriteFile());
  WriteFile(dir_ / "map0001.lmu", map_.WriteFile());
  // The header is right: length 10, then ten letters. Chunk id 2 follows, and then a length whose
  // byte 0x80 has the high bit set and so promises another byte, but the file ends there.
  WriteFile(dir_ / "MAP0002.LMU", "\x0A" "QHXNGFMGHF\x02\x80");
  ToolRun run = RunTool("check --json " + dir_.string());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("\"ok\": false"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("{\"file\": \"map0001.lmu\", \"kind\": \"map\", \"parsed\": true"), std::string::npos) << run.out;
  // The report gives the name as it is on disk, and the broken map does not keep the sound one
  // from being listed as parsed.
  EXPECT_NE(run.out.find("{\"file\": \"MAP0002.LMU\", \"kind\": \"map\", \"parsed\": false, \"problems\": [{\"kind\": \"error\""),
            std::string::npos)
      << run.out;
  EXPECT_EQ(RunTool("check").status, 2);
  // A folder that does not exist counts as a wrong command line, status 2, not as a game that
  // failed.
  EXPECT_EQ(RunTool("check " + (dir_ / "nothing").string()).status, 2);
}

TEST_F(CheckFolder, CommandsThePlayerLacksAreCountedOverTheGame) {
  EventPageRecord& page = map_.Events.FindOrCreate(1).Pages.LookupById(1);
  page.Commands.Clear();
  // Code 5002 stands twice on the page and 5003 once. With two copies of the map that gives the 4
  // and 2 uses expected; 12410 and the closing 0 must not be listed.
  for (int32_t code : {5002, 12410, 5002, 5003}) page.Commands.Append({code, 0, "", {}});
  page.Commands.Append({0, 0, "", {}});
  WriteGame();  // two maps with the same event
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("event commands the player does not carry out yet: 5002 (4 uses) 5003 (2 uses)\n"),
            std::string::npos)
      << run.out;
  run = RunTool("check --json " + dir_.string());
  EXPECT_NE(run.out.find("\"unsupported_commands\": [{\"code\": 5002, \"uses\": 4}, {\"code\": 5003, \"uses\": 2}]"),
            std::string::npos)
      << run.out;
}

TEST_F(CheckFolder, StoredListSizeThatDiffersFromItsBytesIsAWarning) {
  EventPageRecord& page = map_.Events.FindOrCreate(1).Pages.LookupById(1);
  EventCommandList list;
  list.Append({12410, 0, "note", {}});
  list.Append({0, 0, "", {}});
  const std::string bytes = list.Encode();
  // The bytes of a longer list under the reset size, as an older build wrote them.
  page.CommandData.assign(bytes.begin(), bytes.end());
  // An empty list is one closing command: code, indent, text length and parameter count, each a
  // zero byte, which makes 4. The data set above holds another command before it and is longer.
  page.CommandSize = 4;
  WriteGame();
  ToolRun run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("warning: event 1 page 1 command list: stored size 4 differs from the " +
                         std::to_string(bytes.size()) + " bytes of its data"),
            std::string::npos)
      << run.out;
}

TEST_F(CheckFolder, HandWrittenListsAreBuiltWithTheirTrueSize) {
  WriteGame();
  const fs::path text = dir_ / "Map0001.lmu.txt";
  // The text gives command_size 4 for a list that is longer, and no size at all for the move
  // route. The builder must work out both sizes from the data.
  WriteFile(text,
            "veskan-text 1\nkind map\nencoding CP932\nmap = {\n  width = 10\n  height = 8\n  events = {\n"
            "    item 1 {\n      pages = {\n        item 1 {\n          command_size = 4\n"
            "          command_data = events {\n            12410 @0 \"a comment\"\n            0 @0 \"\"\n"
            "          }\n          move_route = {\n            command_data = moves {\n              1\n"
            "              34 \"Hero\" 3\n            }\n          }\n        }\n      }\n    }\n  }\n}\n");
  // The output replaces the Map0001.lmu that WriteGame made, so the check at the end reads the
  // built map within an otherwise sound game.
  ToolRun run = RunTool("build " + text.string() + " -o " + (dir_ / "Map0001.lmu").string());
  ASSERT_EQ(run.status, 0) << run.out;
  std::ifstream in(dir_ / "Map0001.lmu", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  MapRecord built;
  built.ReadFile(bytes, "Map0001.lmu");
  const EventPageRecord& page = built.Events.LookupById(1).Pages.LookupById(1);
  EXPECT_EQ(page.CommandSize, static_cast<int32_t>(page.CommandData.size()));
  // The closing command counts as one of the two.
  EXPECT_EQ(page.Commands.Count(), 2u);
  EXPECT_EQ(page.MoveRoute.CommandSize, static_cast<int32_t>(page.MoveRoute.CommandData.size()));
  EXPECT_EQ(page.MoveRoute.Commands.size(), 2u);
  run = RunTool("check " + dir_.string());
  EXPECT_EQ(run.out.find("stored size"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace veskan
