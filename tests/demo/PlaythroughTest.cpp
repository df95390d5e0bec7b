// The demo's scripted playthrough, replayed headless: the same run every time, ending in the
// state playthrough.expect describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

constexpr int kFrames = 7000;
// The frame by which the party has entered every map once and is back in town from the shop.
constexpr int kAfterTheShop = 2040;
// The frame at which the party is back in town from the meadow.
constexpr int kBackInTown = 1500;
// A frame of playthrough.input at which the party walks the meadow, between its two teleports.
constexpr int kInTheMeadow = 1340;

struct Replay {
  std::string state;
  std::string hashes;
};

Replay Play(const std::string& name, int frames = kFrames) {
  fs::path dir = test::FreshFolder("playthrough-" + name);
  std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                        std::to_string(frames) + " --game " + Quoted(test::BuiltDemo()) + " --input " +
                        Quoted(test::DemoSources() / "playthrough.input") + " --dump-state " +
                        Quoted(dir / "state.json") + " --frame-hashes " + Quoted(dir / "hashes.txt");
  EXPECT_EQ(test::Run(command), 0) << command;
  Replay r{test::ReadFileBytes(dir / "state.json"), test::ReadFileBytes(dir / "hashes.txt")};
  fs::remove_all(dir);
  return r;
}

const Replay& First() {
  static const Replay replay = Play("first");
  return replay;
}

// The end of the JSON value that starts at `i` (strings, lists and objects matched whole).
size_t ValueEnd(const std::string& json, size_t i) {
  int depth = 0;
  bool inString = false;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return i;
}

// The top-level "key": value pairs of the JSON dump, values as written; a list of objects (the
// party) comes back as the comma-separated "id"s of its objects, a list of numbers as "1,2,3".
std::map<std::string, std::string> DumpFields(const std::string& json) {
  std::map<std::string, std::string> fields;
  static const std::regex key("\\s*[{,]\\s*\"([a-z_]+)\"\\s*:\\s*");
  size_t i = 0;
  std::smatch m;
  while (i < json.size() && std::regex_search(json.cbegin() + long(i), json.cend(), m, key,
                                              std::regex_constants::match_continuous)) {
    size_t start = i + size_t(m.length());
    size_t end = ValueEnd(json, start);
    std::string value = json.substr(start, end - start);
    if (value.size() >= 2 && value.front() == '[') {
      std::string list;
      for (size_t j = 1; j + 1 < value.size();) {
        while (j + 1 < value.size() && (value[j] == ',' || value[j] == ' ')) ++j;
        if (j + 1 >= value.size()) break;
        size_t e = ValueEnd(value, j);
        std::string item = value.substr(j, e - j);
        std::smatch idMatch;
        if (item.front() == '{' && std::regex_search(item, idMatch, std::regex("^\\{\"id\":(-?[0-9]+)")))
          item = idMatch[1];
        list += (list.empty() ? "" : ",") + item;
        j = e;
      }
      value = list;
    }
    fields[m[1]] = value;
    i = end;
  }
  return fields;
}

TEST(DemoPlaythrough, ReplaysFrameForFrameTheSame) {
  Replay again = Play("second");
  ASSERT_FALSE(First().state.empty());
  EXPECT_EQ(again.state, First().state);
  EXPECT_EQ(again.hashes, First().hashes);
  // One hash line per frame, the run reaching its last frame.
  EXPECT_EQ(std::count(First().hashes.begin(), First().hashes.end(), '\n'), kFrames);
  EXPECT_EQ(DumpFields(First().state)["frame"], std::to_string(kFrames));
  // By frame 299, a frame before the script starts the game, the title is on the screen,
  // no longer the black of the first frame.
  std::map<int, std::string> hashOf;
  std::istringstream lines(First().hashes);
  for (std::string frame, hash; lines >> frame >> hash;) hashOf[std::stoi(frame)] = hash;
  ASSERT_TRUE(hashOf.count(1) && hashOf.count(299));
  EXPECT_NE(hashOf[1], hashOf[299]);
}

// How far the player got: the stages of playthrough.expect.
std::string StageOf(std::map<std::string, std::string>& dump) {
  if (dump["scene"] == "6") return "title";
  if (dump["scene"] == "0") return dump.count("map") ? "field" : "start";
  return "scene " + dump["scene"];
}

TEST(DemoPlaythrough, EndsWhereTheScriptLeads) {
  std::map<std::string, std::string> dump = DumpFields(First().state);
  ASSERT_TRUE(dump.count("scene"));
  const std::string stage = StageOf(dump);
  std::istringstream expect(test::ReadFileBytes(test::DemoSources() / "playthrough.expect"));
  std::string line;
  // The script plays the game to its ending on the last map: a run that stayed on the title or
  // never reached a map fails here, whatever the expectations say of that stage.
  EXPECT_EQ(stage, "field") << First().state;
  EXPECT_EQ(dump["map"], "3") << First().state;
  std::set<std::string> stages;
  int checked = 0;
  while (std::getline(expect, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string lineStage, key, value;
    words >> lineStage >> key >> value;
    stages.insert(lineStage);
    if (lineStage != stage || !dump.count(key)) continue;
    EXPECT_EQ(dump[key], value) << key << " at the " << stage << " stage";
    ++checked;
  }
  EXPECT_TRUE(stages.count(stage)) << "the run ended in " << stage << ": " << First().state;
  EXPECT_GT(checked, 0) << "the dump reports none of the expected values";
}

TEST(DemoPlaythrough, ShowsTheMessagesAndChoicesOnTheWay) {
  struct Stop {
    int frame;
    const char* message;
  };
  const Stop stops[] = {
      // The chest's message, typed, waiting for the key.
      {505, R"({"text":"Found Lantern Oil and 50 G!","choices":[],"cursor":0})"},
      // The merchant's question with its two choices, the cursor moved to the second.
      {905,
       R"({"text":"Merchant: Fresh stock today!\u000aCare to have a look?","choices":["Yes, show me","Not now"],"cursor":1})"},
      // His answer to "Not now".
      {960, R"({"text":"Merchant: Come back any time!","choices":[],"cursor":0})"},
      // In the fight with the golem: its challenge before the first action, from its page.
      {4690,
       R"({"text":"Golem: Who walks the old path? Turn back, or stay\u000ahere with the stones forever!","choices":[],"cursor":0})"},
      // Its HP has fallen below half: its second page.
      {5840,
       R"({"text":"The moss on the golem smoulders and falls away.\u000aIt staggers, its strength failing!","choices":[],"cursor":0})"},
  };
  for (const Stop& stop : stops) {
    const Replay r = Play("at-" + std::to_string(stop.frame), stop.frame);
    EXPECT_EQ(DumpFields(r.state)["message"], stop.message) << "at frame " << stop.frame;
  }
}

TEST(DemoPlaythrough, EndsUnderTheNightSkyAfterBeatingTheGolem) {
  std::map<std::string, std::string> end = DumpFields(First().state);
  // The field of the sky bridge, with the closing words: not the title, not the meadow.
  EXPECT_EQ(end["scene"], "0");
  EXPECT_EQ(end["map"], "3");
  EXPECT_NE(end["message"].find("~ The End ~"), std::string::npos) << end["message"];
  // The last battle was won, and the ending's switch (12) is on, as is the golem's (2).
  EXPECT_EQ(end["outcome"], "\"victory\"");
  std::vector<std::string> switches;
  std::istringstream list(end["switches"]);
  for (std::string s; std::getline(list, s, ',');) switches.push_back(s);
  ASSERT_GE(switches.size(), 12u);
  EXPECT_EQ(switches[1], "true");
  EXPECT_EQ(switches[11], "true");
  // The guest book renamed the leader; the inn took 10 G and the golem gave 100.
  EXPECT_NE(First().state.find(R"({"id":1,"name":"Arlen")"), std::string::npos);
  EXPECT_EQ(end["gold"], "120");
}

TEST(DemoPlaythrough, CrossesToTheMeadowAndBack) {
  // Through the town's south gate to the meadow (map 2), and back by the path north of it to
  // the town (map 1) just inside the gate, below where the new game began.
  std::map<std::string, std::string> meadow = DumpFields(Play("meadow", kInTheMeadow).state);
  EXPECT_EQ(meadow["scene"], "0");
  EXPECT_EQ(meadow["map"], "2");
  EXPECT_EQ(meadow["party_x"], "9");
  std::map<std::string, std::string> end = DumpFields(Play("back", kBackInTown).state);
  EXPECT_EQ(end["map"], "1");
  EXPECT_EQ(end["party_x"], "15");
  EXPECT_EQ(end["party_y"], "17");
}

TEST(DemoPlaythrough, StatsNameEveryMapEntryWithItsFrame) {
  // The new game's first map and the two teleports each enter a map: --stats lists them with
  // their frames, so that a game maker can find them among the slowest updates it also lists.
  fs::path dir = test::FreshFolder("playthrough-stats");
  std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                        std::to_string(kAfterTheShop) + " --game " + Quoted(test::BuiltDemo()) + " --input " +
                        Quoted(test::DemoSources() / "playthrough.input") + " --stats 2> " +
                        Quoted(dir / "stats.txt");
  EXPECT_EQ(test::Run(command), 0) << command;
  const std::string stats = test::ReadFileBytes(dir / "stats.txt");
  EXPECT_NE(stats.find("slowest updates:"), std::string::npos) << stats;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(stats, m, std::regex("map entries:([^\n]*)"))) << stats;
  const std::string entries = m[1];
  std::vector<std::string> moves;
  std::vector<int> frames;
  static const std::regex entry(" ([0-9]+ -> [0-9]+) at frame ([0-9]+);");
  for (auto it = std::sregex_iterator(entries.begin(), entries.end(), entry); it != std::sregex_iterator();
       ++it) {
    moves.push_back((*it)[1]);
    frames.push_back(std::stoi((*it)[2]));
  }
  EXPECT_EQ(moves, (std::vector<std::string>{"0 -> 1", "1 -> 2", "2 -> 1"})) << entries;
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end())) << entries;
  // The meadow is reached from the south gate before the party is back in town.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_LT(frames[1], kInTheMeadow);
  EXPECT_LT(frames[2], kBackInTown);
  fs::remove_all(dir);
}

TEST(DemoPlaythrough, PlayerWithoutAGameRunsTheDemo) {
  // Started in a folder that holds no game and given none, the player finds the demo.
  fs::path empty = test::FreshFolder("no-game");
  std::string command = "cd " + Quoted(empty) + " && " + VESKAN_PLAYER +
                        " --headless --frames 5 --dump-state " + Quoted(empty / "state.json");
  EXPECT_EQ(test::Run(command), 0) << command;
  EXPECT_EQ(DumpFields(test::ReadFileBytes(empty / "state.json"))["frame"], "5");
  fs::remove_all(empty);
}

}  // namespace
}  // namespace veskan
