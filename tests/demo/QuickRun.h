#pragma once
// Shared by the quick save and rewind tests: the demo played headless with the quick options,
// and input scripts cut and shifted so that a run resumed from an earlier moment gets, frame
// for frame, the keys the straight run got from that moment on.
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DemoFixture.h"

namespace veskan::test {

inline const std::string& Playthrough() {
  static const std::string script = ReadFileBytes(DemoSources() / "playthrough.input");
  return script;
}

// The keys down at each frame of a script of press and hold lines.
using KeysByFrame = std::map<int, std::set<std::string>>;

inline KeysByFrame KeysOf(const std::string& script) {
  KeysByFrame keys;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    int frame = 0, count = 1;
    std::string kind, input;
    if (!(words >> frame >> kind >> input)) continue;
    if (kind == "hold") words >> count;
    for (int f = frame; f < frame + count; ++f) keys[f].insert(input);
  }
  return keys;
}

// A script of down and up lines giving exactly `keys`.
inline std::string ScriptOf(const KeysByFrame& keys, int lastFrame) {
  std::string script;
  std::set<std::string> held;
  for (int f = 1; f <= lastFrame; ++f) {
    auto it = keys.find(f);
    const std::set<std::string> now = it == keys.end() ? std::set<std::string>{} : it->second;
    for (const std::string& k : held)
      if (!now.count(k)) script += std::to_string(f) + " up " + k + "\n";
    for (const std::string& k : now)
      if (!held.count(k)) script += std::to_string(f) + " down " + k + "\n";
    held = now;
  }
  return script;
}

// The straight run's keys up to `until`, then from `resumedAt` on the keys it had from `from`
// on: the script of a run that is put back at the moment of frame `from` at frame `resumedAt`.
inline KeysByFrame Resumed(const KeysByFrame& straight, int until, int from, int resumedAt,
                           const KeysByFrame& between = {}) {
  KeysByFrame keys = between;
  for (const auto& [f, k] : straight) {
    if (f <= until) keys[f].insert(k.begin(), k.end());
    if (f > from) keys[f - from + resumedAt] = k;
  }
  return keys;
}

struct QuickRun {
  int status = -1;
  std::string err, state;
  std::map<int, std::string> hashes;
};

// The demo (or `game`) for `frames` frames with `script`, the quick slot under `dir`/data.
inline QuickRun PlayQuick(const std::filesystem::path& dir, const std::string& name, int frames,
                          const std::string& script, const std::string& options,
                          const std::filesystem::path& game = BuiltDemo()) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path input = dir / (name + ".input");
  std::ofstream(input) << script;
  const std::string args = "--headless --seed 7 --frames " + std::to_string(frames) + " --game " +
                           Quoted(game) + " --input " + Quoted(input) + " --dump-state " +
                           Quoted(dir / (name + ".json")) + " --frame-hashes " +
                           Quoted(dir / (name + ".hashes")) + " " + options;
  QuickRun run;
  FILE* p = ::popen(
      ("XDG_DATA_HOME=" + Quoted(dir / "data") + " " + VESKAN_PLAYER + " " + args + " 2>&1 >/dev/null")
          .c_str(),
      "r");
  if (!p) return run;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.err.append(buf, n);
  const int st = ::pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  run.state = ReadFileBytes(dir / (name + ".json"));
  std::istringstream lines(ReadFileBytes(dir / (name + ".hashes")));
  for (std::string frame, hash; lines >> frame >> hash;) run.hashes[std::stoi(frame)] = hash;
  return run;
}

// The demo with a parallel event on its first map that puts everything under way at once: a
// tint and snow setting in, a picture gliding across, and a question with two answers.
inline std::filesystem::path BusyTown(const std::filesystem::path& dir) {
  const std::filesystem::path game = dir / "busy";
  std::filesystem::copy(BuiltDemo(), game, std::filesystem::copy_options::recursive);
  std::string map = ReadFileBytes(DemoSources() / "data" / "Map0001.lmu.txt");
  const std::string event = R"(    item 90 {
      name = "Busy sky"
      x = 1
      y = 1
      pages = {
        item 1 {
          trigger = [4]
          layer = [0]
          command_data = events {
            11030 @0 "" 60 80 120 100 90 0
            11070 @0 "" 2 2
            11110 @0 "Greenfield" 1 0 160 120 0 100 0 1 100 100 100 100 0 0 0
            11120 @0 "" 1 0 40 200 0 60 100 0 100 100 100 100 0 0 100 0 100
            10110 @0 "A voice on the wind: which way?"
            10140 @0 "" 2
            20140 @0 "North" 0
            10110 @1 "North it is."
            10 @1 ""
            20140 @0 "South" 1
            10110 @1 "South it is."
            10 @1 ""
            20141 @0 ""
            12320 @0 ""
            0 @0 ""
          }
        }
      }
    }
)";
  map.insert(map.rfind("\n  }\n}") + 1, event);
  std::ofstream(dir / "busy.lmu.txt") << map;
  Run(std::string(VESKAN_TOOL) + " build " + Quoted(dir / "busy.lmu.txt") + " -o " +
      Quoted(game / "Map0001.lmu"));
  return game;
}

// A top-level number or string of the state dump, as written.
inline std::string Field(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\":(\"[^\"]*\"|-?[0-9]+|true|false)"))) return "";
  return m[1];
}

// The dump without the player's own frame number, which a resumed run counts further.
inline std::string GameState(const std::string& json) {
  return std::regex_replace(json, std::regex("^\\{\"frame\":[0-9]+,"), "{");
}

// Frames of `a` from `fromA` and of `b` from `fromB`, `count` of them, that differ.
inline std::vector<int> DifferentFrames(const QuickRun& a, int fromA, const QuickRun& b, int fromB,
                                        int count) {
  std::vector<int> differ;
  for (int k = 0; k < count; ++k) {
    auto x = a.hashes.find(fromA + k), y = b.hashes.find(fromB + k);
    if (x == a.hashes.end() || y == b.hashes.end() || x->second != y->second) differ.push_back(fromA + k);
  }
  return differ;
}

}  // namespace veskan::test
