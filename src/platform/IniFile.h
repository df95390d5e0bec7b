#pragma once
// Ini files: the game's own "VESKAN.ini" (read only) and our config.ini (read and written).
// Sections and keys compare without regard to letter case, as the original system did. The file
// is kept line by line, so that writing a value back leaves the user's comments, order and
// spacing as they were.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veskan::platform {

class IniFile {
 public:
  // Every section header and key line as read, in order, duplicates included: for the checks
  // that name a file's line.
  struct Entry {
    std::string Section;
    std::string Key;  // empty for a section header
    std::string Value;
    int Line = 0;
  };

  // Throws UsageError naming the file and line for a line that is neither a section, a
  // key = value pair, a comment nor blank. A ';' or '#' after a blank ends a value: the rest of
  // the line is a comment.
  static IniFile Parse(const std::string& text, const std::string& fileName);
  // As Windows read ini files: lines that are no section and no key = value are passed over, and
  // a section header's name ends at its ']' or at the end of the line. For game files.
  static IniFile ParseLenient(const std::string& text);
  // An absent file gives an empty IniFile; an unreadable one throws.
  static IniFile Load(const std::string& path);
  static IniFile LoadLenient(const std::string& path);

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  std::string Get(const std::string& section, const std::string& key, const std::string& fallback) const;
  // Rewrites only the value of the line that counts; a new key goes after the last key of its
  // section, a new section at the end of the file.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Drops the key's lines, and the section's header once nothing but blank lines is left under it.
  void Remove(const std::string& section, const std::string& key);
  std::string ToText() const;
  const std::vector<Entry>& Entries() const { return entries_; }
  // The line that gave the key's value (the last one of several); 0 when absent or set in code.
  int Line(const std::string& section, const std::string& key) const;
  // Written to a temporary file next to it and renamed over it, so a crash never leaves half a file.
  void SaveAtomically(const std::string& path) const;

 private:
  // One line of the file as written, without its line end.
  struct TextLine {
    std::string Text;
    std::string Section;  // the section it stands in, or the header's own
    std::string Key;      // empty for headers, comments and blank lines
    bool Header = false;
    size_t ValueBegin = 0, ValueEnd = 0;  // the value's place in Text
  };
  static IniFile ParseText(const std::string& text, const std::string& fileName, bool lenient);
  static bool Same(const std::string& a, const std::string& b);
  // The index of the key's last line, or -1.
  int FindKeyLine(const std::string& section, const std::string& key) const;
  // Where a new key of the section goes: after its last key or header; -1 without a section.
  int EndOfSection(const std::string& section) const;
  struct Less {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::vector<TextLine> lines_;
  std::string lineEnd_ = "\n";
  bool endsWithLineEnd_ = true;
  std::map<std::string, std::map<std::string, std::string, Less>, Less> sections_;
  std::vector<Entry> entries_;
};

// $XDG_CONFIG_HOME/veskan/config.ini, or ~/.config/veskan/config.ini.
std::string ConfigFilePath();

}  // namespace veskan::platform
