#include "app/ConfigCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "graphics/Display.h"
#include "platform/IniFile.h"
#include "platform/Keys.h"

namespace veskan {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// The sections and keys the player reads.
const std::map<std::string, std::set<std::string>>& KnownKeys() {
  static const std::map<std::string, std::set<std::string>> known = [] {
    std::set<std::string> inputs;
    for (int i = 0; i < liCount; ++i) inputs.insert(LogicalInputName(i));
    std::set<std::string> keys = inputs;
    keys.insert({"fast_forward", "fast_forward_toggle", "screenshot", "settings"});
    return std::map<std::string, std::set<std::string>>{
        {"paths", {"package"}},
        {"keys", keys},
        {"controller", inputs},
        {"video", {"fullscreen", "zoom", "smooth", "vsync", "fast_forward", "frame_rate_counter"}},
        {"audio", {"soundfont", "music_volume", "sound_volume"}},
        {"text", {"encoding", "font"}},
        {"game:", {"encoding", "music_volume", "sound_volume"}},  // each [game:FOLDERNAME]
    };
  }();
  return known;
}

std::string At(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line) + ": "; }

}  // namespace

std::vector<std::string> ConfigWarnings(const platform::IniFile& config, const std::string& fileName,
                                        const MultiInput::KeyMap& keys, const DisplayKeys& displayKeys) {
  std::vector<std::string> warnings;
  const auto& known = KnownKeys();
  std::map<std::pair<std::string, std::string>, int> seen;
  for (const platform::IniFile::Entry& e : config.Entries()) {
    std::string section = Lower(e.Section);
    // One game's own settings: the code page and the volumes.
    if (section.rfind("game:", 0) == 0 && section.size() > 5) section = "game:";
    auto s = known.find(section);
    if (e.Key.empty()) {
      if (s == known.end()) warnings.push_back(At(fileName, e.Line) + "unknown section [" + e.Section + "] (ignored)");
      continue;
    }
    if (s == known.end()) continue;  // said once, at its header
    const std::string key = Lower(e.Key);
    if (!s->second.count(key)) {
      warnings.push_back(At(fileName, e.Line) + "[" + e.Section + "] unknown key \"" + e.Key + "\" (ignored)");
      continue;
    }
    auto [it, fresh] = seen.emplace(std::make_pair(section, key), e.Line);
    if (!fresh) {
      warnings.push_back(At(fileName, e.Line) + "[" + e.Section + "] " + e.Key + " was already given on line " +
                         std::to_string(it->second) + "; this line counts");
      it->second = e.Line;
    }
  }

  // One keyboard key that means two things: only the first would be noticed in play. The number
  // inputs share the numeric pad with the directions by design, so they are left out.
  std::map<platform::Key, std::vector<std::string>> meanings;
  for (int input = 0; input < liCount; ++input) {
    if (input >= liDigit0 && input <= liDigit9) continue;
    for (platform::Key k : keys[input])
      if (k != platform::Key::Unknown) meanings[k].push_back(LogicalInputName(input));
  }
  const std::pair<platform::Key, const char*> display[] = {{displayKeys.FastForward, "fast_forward"},
                                                           {displayKeys.FastForwardToggle, "fast_forward_toggle"},
                                                           {displayKeys.Screenshot, "screenshot"},
                                                           {displayKeys.Settings, "settings"}};
  for (const auto& [k, name] : display) meanings[k].push_back(name);
  for (const auto& [k, names] : meanings) {
    if (names.size() < 2) continue;
    // Said only where the file has a hand in it: the defaults alone never clash.
    int line = 0;
    for (const std::string& n : names) line = std::max(line, config.Line("keys", n));
    if (line == 0) continue;
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i ? (i + 1 == names.size() ? " and " : ", ") : "") + names[i];
    warnings.push_back(At(fileName, line) + "[keys] key \"" + std::string(platform::KeyName(k)) + "\" is bound to both " + list);
  }
  return warnings;
}

}  // namespace veskan
