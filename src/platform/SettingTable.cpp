/*
 * Answers what a config.ini setting may hold and what it currently holds. Value, Flag and Number
 * find the setting's row through Get, fetch the text from the IniFile and fall back to the row's
 * default when the text is absent or refused by Accepts. Flag and Number then parse the result
 * with the same parsers Accepts uses, so text that passed the check also converts. Lookups fold
 * section and key names to the table's spelling first. The rows are built once and shared
 * read-only.
 */
#include "platform/SettingTable.h"

#include <charconv>
#include <stdexcept>

#include "base/AsciiText.h"
#include "platform/IniFile.h"

namespace veskan::platform {
namespace {

using Type = Setting::Type;

// Find returns the first row whose section and key match, so a pair must not appear twice. Keys
// are written in lower case here because Find lowers the key it is asked for; a row with a capital
// in it would not be found, the INPUT placeholder aside. A Flag or Number default must itself
// parse, since it goes through the same parser as the player's text.
std::vector<Setting> MakeRows() {
  const std::string game = SettingTable::kGameSection;
  const std::string input = SettingTable::kAnyInput;
  // Both bounds are inclusive: zoom, with 1 and 4, takes 1 and 4 and refuses 0 and 5.
  auto number = [](std::string section, std::string key, int low, int high, std::string fallback,
                   std::string about) {
    return Setting{std::move(section),  std::move(key),  Type::Number, low, high, {},
                   std::move(fallback), std::move(about)};
  };
  // Low and High stay 0, which is harmless for the types made here but would limit a Number row to
  // the value 0.
  auto plain = [](std::string section, std::string key, Type type, std::string fallback, std::string about) {
    return Setting{std::move(section), std::move(key), type, 0, 0, {}, std::move(fallback), std::move(about)};
  };
  return {
      plain("paths", "package", Type::Path, "",
            "the resource package's folder (also --package DIR or $VESKAN_PACKAGE)"),
      plain("keys", input, Type::KeyList, "", "up to 8 keyboard keys for one input; unset: its own keys"),
      plain("keys", "fast_forward", Type::Key, "tab", "fast-forwards while held"),
      plain("keys", "fast_forward_toggle", Type::Key, "f6", "turns fast-forward on and off"),
      plain("keys", "screenshot", Type::Key, "f8", "saves a screenshot"),
      plain("keys", "settings", Type::Key, "f1", "opens the settings screen"),
      plain("keys", "quick_save", Type::Key, "f2", "keeps this moment of play in the quick slot"),
      plain("keys", "quick_load", Type::Key, "f3", "returns to the moment in the quick slot"),
      plain("keys", "rewind", Type::Key, "backspace", "steps back through the last minute while held"),
      plain("controller", input, Type::ButtonList, "", "the controller buttons for one input"),
      plain("video", "fullscreen", Type::Flag, "true", "full screen rather than a window"),
      number("video", "zoom", 1, 4, "2", "the window's zoom"),
      plain("video", "smooth", Type::Flag, "false", "smooth scaling in full screen"),
      plain("video", "vsync", Type::Flag, "true", "waits for the screen's refresh"),
      plain("video", "frame_rate_counter", Type::Flag, "false", "shows the frame rate"),
      number("video", "fast_forward", 2, 16, "4", "frames per shown frame while fast-forwarding"),
      plain("audio", "soundfont", Type::Path, "", "General MIDI soundfont for MIDI music"),
      number("audio", "music_volume", 0, 100, "100", "music volume in percent"),
      number("audio", "sound_volume", 0, 100, "100", "sound effect volume in percent"),
      plain("text", "encoding", Type::Text, "", "every game's code page; unset: told from the game"),
      Setting{
          "text", "font", Type::Choice, 0, 0, {"gothic", "mincho"}, "", "the font face; unset: the game's"},
      plain(game, "encoding", Type::Text, "", "this game's code page (also --encoding NAME)"),
      plain(game, "language", Type::Text, "", "this game's translation (also --language NAME)"),
      number(game, "music_volume", 0, 100, "100", "this game's music volume, over [audio]'s"),
      number(game, "sound_volume", 0, 100, "100", "this game's sound volume, over [audio]'s"),
  };
}

// The match is exact, so "True" or "yes " is refused. On refusal `out` keeps what the caller put
// in it.
bool ParseFlag(const std::string& v, bool& out) {
  if (v == "true" || v == "1" || v == "yes") return out = true, true;
  if (v == "false" || v == "0" || v == "no") return out = false, true;
  return false;
}

// The whole text has to be a number within the row's range. "4x" stops before the end, " 4" and
// "+4" do not start with a digit, and a number too large for int sets `ec`; each is refused with
// `out` untouched.
bool ParseNumber(const Setting& row, const std::string& v, int& out) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < row.Low || n > row.High) return false;
  out = n;
  return true;
}

}  // namespace

const std::vector<Setting>& SettingTable::Rows() {
  // Built on the first call and kept until the program ends, so the pointers and references that
  // Find and Get return stay valid.
  static const std::vector<Setting> rows = MakeRows();
  return rows;
}

std::string SettingTable::SectionOf(const std::string& section) {
  std::string lower = AsciiLower(section);
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. "Game:Foo" becomes "game:FOLDERNAME", capitals included, because the rows are stored
  // under that spelling.
  if (lower.rfind("game:", 0) == 0) return kGameSection;
  return lower;
}

bool SettingTable::KnowsSection(const std::string& section) {
  const std::string name = SectionOf(section);
  for (const Setting& row : Rows())
    if (row.Section == name) return true;
  return false;
}

const Setting* SettingTable::Find(const std::string& section, const std::string& key) {
  const std::string name = SectionOf(section);
  // The placeholder is compared in its capitals, so it must not be lowered. A real input name such
  // as "decision" has no row of its own; the caller has to pass kAnyInput for it.
  const std::string lowerKey = key == kAnyInput ? key : AsciiLower(key);
  for (const Setting& row : Rows())
    if (row.Section == name && row.Key == lowerKey) return &row;
  return nullptr;
}

const Setting& SettingTable::Get(const std::string& section, const std::string& key) {
  if (const Setting* row = Find(section, key)) return *row;
  throw std::logic_error("config.ini: [" + section + "] " + key +
                         " is read but not in the table of settings");
}

// The parsed results are dropped; what counts is whether parsing succeeds. Types without a case
// here pass with any text.
bool SettingTable::Accepts(const Setting& row, const std::string& value) {
  bool flag = false;
  int number = 0;
  switch (row.Kind) {
    case Type::Flag:
      return ParseFlag(value, flag);
    case Type::Number:
      return ParseNumber(row, value, number);
    case Type::Choice:
      // Empty means unset, which is also the font row's default.
      if (value.empty()) return true;
      for (const std::string& c : row.Choices)
        if (value == c) return true;
      return false;
    default:
      return true;
  }
}

std::string SettingTable::AcceptedValues(const Setting& row) {
  switch (row.Kind) {
    case Type::Flag:
      return "true or false";
    case Type::Number:
      return "a number from " + std::to_string(row.Low) + " to " + std::to_string(row.High);
    case Type::Choice: {
      std::string list;
      // Puts " or " before the last choice and ", " before those in between: two choices give
      // "gothic or mincho", three would give "a, b or c".
      for (size_t i = 0; i < row.Choices.size(); ++i)
        list += (i ? (i + 1 == row.Choices.size() ? " or " : ", ") : "") + row.Choices[i];
      return list + " (or nothing)";
    }
    default:
      return "any text";
  }
}

std::string SettingTable::Refusal(const Setting& row, const std::string& sectionAsWritten,
                                  const std::string& value) {
  // For zoom set to 9 in [video] this gives: [video] zoom: expected a number from 1 to 4, got "9";
  // the default 2 is used. The section keeps the player's spelling, the key is the table's.
  return "[" + sectionAsWritten + "] " + row.Key + ": expected " + AcceptedValues(row) + ", got \"" + value +
         "\"; " +
         (row.Default.empty() ? std::string("it is left unset") : "the default " + row.Default + " is used");
}

// The row is looked up under the folded section name, but the file is asked with the section as
// given, so a game's own section must be passed by its real name. An absent per-game volume yields
// that row's 100, not the value in [audio].
std::string SettingTable::Value(const IniFile& config, const std::string& section, const std::string& key) {
  const Setting& row = Get(section, key);
  std::optional<std::string> value = config.Get(section, key);
  return value && Accepts(row, *value) ? *value : row.Default;
}

bool SettingTable::Flag(const IniFile& config, const std::string& section, const std::string& key) {
  bool flag = false;
  // A row whose text is no flag leaves this false.
  ParseFlag(Value(config, section, key), flag);
  return flag;
}

int SettingTable::Number(const IniFile& config, const std::string& section, const std::string& key) {
  const Setting& row = Get(section, key);
  // Starting at Low keeps the result inside the row's range even if the default were not a number.
  int number = row.Low;
  ParseNumber(row, Value(config, section, key), number);
  return number;
}

}  // namespace veskan::platform
