#pragma once
// Every setting config.ini can hold, in one table: the readers take their defaults and ranges
// from it, the start-up check knows its keys by it, the settings screen steps within it, and the
// README lists the same keys (a test holds them together). It lives beside IniFile so that every
// layer that reads config.ini, the synthesizer included, can reach it.
#include <string>
#include <vector>

namespace veskan::platform {

class IniFile;

struct Setting {
  enum class Type {
    Flag,        // true or false (also 1/0, yes/no)
    Number,      // a whole number from Low to High
    Choice,      // one of Choices, or empty for the default
    Text,        // any text (a code page name is checked where it is used)
    Path,        // a file or folder
    Key,         // one keyboard key
    KeyList,     // up to 8 keyboard keys
    ButtonList,  // controller buttons
  };
  std::string Section;  // "game:FOLDERNAME" stands for every game's own section
  std::string Key;      // "INPUT" stands for the name of each input (decision, cancel, ...)
  Type Kind = Type::Text;
  int Low = 0, High = 0;
  std::vector<std::string> Choices;
  std::string Default;  // as written in config.ini; empty: unset
  std::string About;
};

class SettingTable {
 public:
  static constexpr const char* kGameSection = "game:FOLDERNAME";
  static constexpr const char* kAnyInput = "INPUT";

  static const std::vector<Setting>& Rows();
  // The table's name for a section as config.ini spells it: lower case, and every
  // [game:NAME] is kGameSection.
  static std::string SectionOf(const std::string& section);
  static bool KnowsSection(const std::string& section);
  // The row for a section and key in any letter case; nullptr when the player does not know it.
  // An input's name is looked up as kAnyInput by those who know the inputs.
  static const Setting* Find(const std::string& section, const std::string& key);
  // As Find, for a key the code reads: one missing from the table is a fault of ours.
  static const Setting& Get(const std::string& section, const std::string& key);

  // Whether a value is one the setting takes. Flag, Number and Choice are checked here; the
  // bindings by their reader, which refuses a wrong name.
  static bool Accepts(const Setting& row, const std::string& value);
  // "true or false", "a number from 1 to 4", "gothic or mincho (or nothing)".
  static std::string AcceptedValues(const Setting& row);
  // The warning for a value the setting does not take, without the "FILE:LINE: " before it.
  static std::string Refusal(const Setting& row, const std::string& sectionAsWritten,
                             const std::string& value);

  // The value in config.ini, or the default when it is absent or not one the setting takes.
  static std::string Value(const IniFile& config, const std::string& section, const std::string& key);
  static bool Flag(const IniFile& config, const std::string& section, const std::string& key);
  static int Number(const IniFile& config, const std::string& section, const std::string& key);
};

}  // namespace veskan::platform
