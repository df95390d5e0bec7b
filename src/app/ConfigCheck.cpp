#include "app/ConfigCheck.h"

#include <algorithm>
#include <map>

#include "base/AsciiText.h"
#include "base/Errors.h"
#include "graphics/Display.h"
#include "platform/IniFile.h"
#include "platform/Keys.h"
#include "platform/SettingTable.h"

namespace veskan {
namespace {

// The table's row for a key as written; an input's name stands for every input's row.
const platform::Setting* RowOf(const std::string& section, const std::string& key) {
  if (const platform::Setting* row = platform::SettingTable::Find(section, key)) return row;
  if (LogicalInputFromName(key) < 0) return nullptr;
  return platform::SettingTable::Find(section, platform::SettingTable::kAnyInput);
}

std::string At(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line) + ": "; }

std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  size_t begin = 0;
  for (size_t comma = list.find(','); begin <= list.size(); comma = list.find(',', begin)) {
    if (comma == std::string::npos) comma = list.size();
    if (std::string name = Trimmed(list.substr(begin, comma - begin)); !name.empty()) names.push_back(name);
    begin = comma + 1;
  }
  return names;
}

// The buttons are known to the input layer alone: a binding is tried there.
bool ButtonsTaken(const std::string& list) {
  platform::IniFile one;
  one.Set("controller", LogicalInputName(0), list);
  try {
    MultiInput().LoadMapping(one, "");
    return true;
  } catch (const UsageError&) {
    return false;
  }
}

bool KeysTaken(const std::vector<std::string>& names, size_t most) {
  if (names.empty() || names.size() > most) return false;
  for (const std::string& n : names)
    if (platform::KeyFromName(n) == platform::Key::Unknown) return false;
  return true;
}

// Why a binding's reader would refuse the value; empty when it takes it.
std::string BindingRefusal(const platform::Setting& row, const std::string& value) {
  using Type = platform::Setting::Type;
  const std::vector<std::string> names = Names(value);
  switch (row.Kind) {
    case Type::Key:
      return KeysTaken(names, 1) ? "" : "expected one key name";
    case Type::KeyList:
      return KeysTaken(names, MultiInput::kKeysPerInput) ? "" : "expected 1 to 8 key names";
    case Type::ButtonList:
      return names.empty() || ButtonsTaken(value) ? "" : "expected controller button names";
    default:
      return {};
  }
}

std::string Refusal(const platform::Setting& row, const platform::IniFile::Entry& e) {
  if (std::string reason = BindingRefusal(row, e.Value); !reason.empty())
    return "[" + e.Section + "] " + e.Key + ": " + reason + ", got \"" + e.Value + "\"; " +
           (row.Default.empty()
                ? "its own " + std::string(row.Section == "keys" ? "keys are" : "buttons are") + " used"
                : "the default " + row.Default + " is used");
  if (!platform::SettingTable::Accepts(row, e.Value))
    return platform::SettingTable::Refusal(row, e.Section, e.Value);
  return {};
}

}  // namespace

void DropRefusedBindings(platform::IniFile& config) {
  for (const platform::IniFile::Entry& e : config.Entries()) {
    const platform::Setting* row = e.Key.empty() ? nullptr : RowOf(e.Section, e.Key);
    if (row && config.Line(e.Section, e.Key) == e.Line && !BindingRefusal(*row, e.Value).empty())
      config.Remove(e.Section, e.Key);
  }
}

std::vector<std::string> ConfigWarnings(const platform::IniFile& config, const std::string& fileName,
                                        const MultiInput::KeyMap& keys, const DisplayKeys& displayKeys) {
  std::vector<std::string> warnings;
  std::map<std::pair<const platform::Setting*, std::string>, int> seen;
  for (const platform::IniFile::Entry& e : config.Entries()) {
    if (e.Key.empty()) {
      if (!platform::SettingTable::KnowsSection(e.Section))
        warnings.push_back(At(fileName, e.Line) + "unknown section [" + e.Section + "] (ignored)");
      continue;
    }
    if (!platform::SettingTable::KnowsSection(e.Section)) continue;  // said once, at its header
    const platform::Setting* row = RowOf(e.Section, e.Key);
    if (!row) {
      warnings.push_back(At(fileName, e.Line) + "[" + e.Section + "] unknown key \"" + e.Key +
                         "\" (ignored)");
      continue;
    }
    auto [it, fresh] = seen.emplace(std::make_pair(row, AsciiLower(e.Key)), e.Line);
    if (!fresh) {
      warnings.push_back(At(fileName, e.Line) + "[" + e.Section + "] " + e.Key +
                         " was already given on line " + std::to_string(it->second) + "; this line counts");
      it->second = e.Line;
    }
    // Only the line that counts: a value given over again is said to be so, not to be wrong.
    if (config.Line(e.Section, e.Key) != e.Line) continue;
    if (std::string refusal = Refusal(*row, e); !refusal.empty())
      warnings.push_back(At(fileName, e.Line) + refusal);
  }

  // One keyboard key that means two things: only the first would be noticed in play. The number
  // inputs share the numeric pad with the directions by design, so they are left out.
  std::map<platform::Key, std::vector<std::string>> meanings;
  for (int input = 0; input < liCount; ++input) {
    if (input >= liDigit0 && input <= liDigit9) continue;
    for (platform::Key k : keys[input])
      if (k != platform::Key::Unknown) meanings[k].push_back(LogicalInputName(input));
  }
  const std::pair<platform::Key, const char*> display[] = {
      {displayKeys.FastForward, "fast_forward"},
      {displayKeys.FastForwardToggle, "fast_forward_toggle"},
      {displayKeys.Screenshot, "screenshot"},
      {displayKeys.Settings, "settings"},
      {displayKeys.QuickSave, "quick_save"},
      {displayKeys.QuickLoad, "quick_load"},
      {displayKeys.Rewind, "rewind"}};
  for (const auto& [k, name] : display) meanings[k].push_back(name);
  // The player's own keys, which no setting moves.
  const std::pair<platform::Key, const char*> fixed[] = {{platform::Key::F4, "the full screen key"},
                                                         {platform::Key::F5, "the zoom key"},
                                                         {platform::Key::F9, "test play's debug screen"},
                                                         {platform::Key::F10, "test play's event stop"},
                                                         {platform::Key::F12, "the return to the title"}};
  for (const auto& [k, name] : fixed) meanings[k].push_back(name);
  for (const auto& [k, names] : meanings) {
    if (names.size() < 2) continue;
    // Said only where the file has a hand in it: the defaults alone never clash.
    int line = 0;
    for (const std::string& n : names) line = std::max(line, config.Line("keys", n));
    if (line == 0) continue;
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
      list += (i ? (i + 1 == names.size() ? " and " : ", ") : "") + names[i];
    warnings.push_back(At(fileName, line) + "[keys] key \"" + std::string(platform::KeyName(k)) +
                       "\" is bound to both " + list);
  }
  return warnings;
}

}  // namespace veskan
