/*
 * Turns ini text into three views filled in one pass: a case-insensitive map that answers lookups,
 * a list of parsed entries that gives line numbers, and the raw lines from which the text is
 * written back. Strict and lenient reading share one parser and differ only in what they tolerate
 * and in whether a value can be followed by a comment. Edits change the map and the raw lines
 * together, so a lookup and the saved text agree; the entry list keeps what was parsed. Nothing
 * reaches the disk until the text is saved.
 */
#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/AsciiText.h"
#include "base/DataFile.h"
#include "base/Errors.h"

namespace veskan::platform {

// A name that is a prefix of the other sorts first; names differing only in letter case compare as
// neither less, so the maps treat them as one key and keep the spelling first inserted.
bool IniFile::Less::operator()(const std::string& a, const std::string& b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return AsciiLower(a[i]) < AsciiLower(b[i]);
  return a.size() < b.size();
}

IniFile IniFile::Parse(const std::string& text, const std::string& fileName) {
  return ParseText(text, fileName, false);
}

IniFile IniFile::ParseLenient(const std::string& text) { return ParseText(text, "", true); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The end of a value: a ';' or '#' after a blank (or right after the '=') starts a comment, as
// users write them; trailing blanks are not part of the value either.
size_t ValueEndOf(const std::string& line, size_t begin, bool inlineComments) {
  // In "k = a;b ;c" the value begins at 4: the ';' at 5 follows a letter and stays, the one at 8
  // follows a blank and ends the value, and trimming moves the end back to 7, giving "a;b".
  size_t end = line.size();
  if (inlineComments)
    for (size_t i = begin; i < line.size(); ++i)
      if ((line[i] == ';' || line[i] == '#') && (i == begin || IsBlank(line[i - 1]))) {
        end = i;
        break;
      }
  while (end > begin && IsBlank(line[end - 1])) --end;
  return end;
}

}  // namespace

IniFile IniFile::ParseText(const std::string& text, const std::string& fileName, bool lenient) {
  IniFile ini;
  std::istringstream in(text);
  std::string raw, section;
  int number = 0;
  // Empty text counts as ending with a line end, so a file built from nothing is written with one
  // after its last line.
  ini.endsWithLineEnd_ = text.empty() || text.back() == '\n';
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') {
      raw.pop_back();
      // The first line decides the line end for the whole file when it is written back.
      if (number == 1) ini.lineEnd_ = "\r\n";
    }
    TextLine line{raw, section, {}, false, 0, 0};
    // A UTF-8 byte order mark is skipped for parsing only; it stays in the line's text and so
    // survives a save.
    size_t begin = number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (begin < raw.size() && IsBlank(raw[begin])) ++begin;
    // A blank line is given ';' here and so takes the comment path, kept as text without a key.
    const char first = begin < raw.size() ? raw[begin] : ';';
    if (first == ';' || first == '#') {
      ini.lines_.push_back(std::move(line));
      continue;
    }
    if (first == '[') {
      size_t close = raw.find(']', begin);
      if (close == std::string::npos && !lenient)
        throw UsageError(fileName + ":" + std::to_string(number) + ": section header without ']'");
      section =
          Trimmed(raw.substr(begin + 1, close == std::string::npos ? std::string::npos : close - begin - 1));
      // Creates the section even if no key follows.
      ini.sections_[section];
      ini.entries_.push_back({section, {}, {}, number});
      // The line was built with the previous section's name, so a header has to take its own.
      line.Section = section;
      line.Header = true;
      ini.lines_.push_back(std::move(line));
      continue;
    }
    size_t eq = raw.find('=', begin);
    if (eq == std::string::npos) {
      if (!lenient)
        throw UsageError(fileName + ":" + std::to_string(number) + ": expected key=value, got \"" +
                         Trimmed(raw.substr(begin)) + "\"");
      ini.lines_.push_back(std::move(line));
      continue;
    }
    line.Key = Trimmed(raw.substr(begin, eq - begin));
    line.ValueBegin = eq + 1;
    while (line.ValueBegin < raw.size() && IsBlank(raw[line.ValueBegin])) ++line.ValueBegin;
    // For "a = 1 ; x" strict reading gives "1", lenient reading "1 ; x".
    line.ValueEnd = ValueEndOf(raw, line.ValueBegin, !lenient);
    std::string value = raw.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin);
    // A repeated key overwrites the earlier value, which is why the line searches below run from
    // the end.
    ini.sections_[section][line.Key] = value;
    ini.entries_.push_back({section, line.Key, value, number});
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

namespace {

std::string ReadSettings(const std::string& path) {
  try {
    return ReadWholeFile(path, kSettingsFileLimit, "settings file");
  } catch (const ReadError& e) {
    // Callers get the same exception type for an unreadable file as for a malformed line.
    throw UsageError(e.what());
  }
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  return Parse(ReadSettings(path), path);
}

IniFile IniFile::LoadLenient(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  return ParseLenient(ReadSettings(path));
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const {
  auto s = sections_.find(section);
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(key);
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

int IniFile::Line(const std::string& section, const std::string& key) const {
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
    if (!e->Key.empty() && Same(e->Section, section) && Same(e->Key, key)) return e->Line;
  return 0;
}

std::string IniFile::Get(const std::string& section, const std::string& key,
                         const std::string& fallback) const {
  return Get(section, key).value_or(fallback);
}

// Uses the maps' own ordering, so line searches and map lookups agree on which names are equal.
bool IniFile::Same(const std::string& a, const std::string& b) {
  const Less less;
  return !less(a, b) && !less(b, a);
}

int IniFile::FindKeyLine(const std::string& section, const std::string& key) const {
  for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i)
    if (!lines_[i].Key.empty() && Same(lines_[i].Section, section) && Same(lines_[i].Key, key)) return i;
  return -1;
}

int IniFile::EndOfSection(const std::string& section) const {
  // Comments and blank lines are not counted: with "[a]", "x=1", "" and "[b]" the result for "a"
  // is 2, so a new key lands above the blank line.
  for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i)
    if ((lines_[i].Header || !lines_[i].Key.empty()) && Same(lines_[i].Section, section)) return i + 1;
  return -1;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  sections_[section][key] = value;
  if (int i = FindKeyLine(section, key); i >= 0) {
    TextLine& line = lines_[i];
    // An unchanged value leaves the line untouched.
    if (line.Text.compare(line.ValueBegin, line.ValueEnd - line.ValueBegin, value) == 0) return;
    // A comment right after an empty value stays apart from the new one.
    const bool spaceBefore = line.ValueEnd < line.Text.size() && !IsBlank(line.Text[line.ValueEnd]);
    // Setting 5 in "k =;note" gives "k =5 ;note"; without the added blank, the next strict read
    // would take "5;note" as the value.
    line.Text.replace(line.ValueBegin, line.ValueEnd - line.ValueBegin, value + (spaceBefore ? " " : ""));
    // The added blank lies outside the value, so a second call replaces exactly the new text.
    line.ValueEnd = line.ValueBegin + value.size();
    return;
  }
  // The 3 is the length of " = ".
  TextLine fresh{key + " = " + value, section, key, false, key.size() + 3, key.size() + 3 + value.size()};
  int at = EndOfSection(section);
  if (at < 0 && !section.empty()) {
    // Sets the new section apart with a blank line, unless the text is empty or already ends in
    // one.
    if (!lines_.empty() && Trimmed(lines_.back().Text).size() > 0) lines_.push_back({});
    lines_.push_back({"[" + section + "]", section, {}, true, 0, 0});
    at = static_cast<int>(lines_.size());
  }
  // Keys before the first header stand at the top of the file.
  if (at < 0) at = 0;
  lines_.insert(lines_.begin() + at, std::move(fresh));
}

void IniFile::Remove(const std::string& section, const std::string& key) {
  auto s = sections_.find(section);
  if (s == sections_.end()) return;
  s->second.erase(key);
  if (s->second.empty()) sections_.erase(s);
  // Duplicates must all go, or an earlier one would supply the value at the next load.
  for (int i = FindKeyLine(section, key); i >= 0; i = FindKeyLine(section, key))
    lines_.erase(lines_.begin() + i);
  // A header with nothing but blank lines under it goes too, with those lines.
  for (size_t h = 0; h < lines_.size(); ++h) {
    if (!lines_[h].Header || !Same(lines_[h].Section, section)) continue;
    size_t next = h + 1;
    while (next < lines_.size() && !lines_[next].Header && Trimmed(lines_[next].Text).empty()) ++next;
    // A key or comment under this header keeps it; the search goes on, since the section may be
    // opened again further down.
    if (next < lines_.size() && !lines_[next].Header) continue;
    lines_.erase(lines_.begin() + h, lines_.begin() + next);
    break;
  }
}

std::string IniFile::ToText() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i].Text;
    if (i + 1 < lines_.size() || endsWithLineEnd_) out += lineEnd_;
  }
  return out;
}

void IniFile::SaveAtomically(const std::string& path) const {
  std::filesystem::path p(path);
  std::error_code ec;
  // A failure here is not checked, because opening the temporary file then fails and throws.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << ToText();
    // Flushing brings a write error to light before the old file is replaced; the enclosing block
    // closes the stream ahead of the rename.
    out.flush();
    if (!out) throw GameError(tmp + ": cannot be written");
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw GameError(path + ": cannot be replaced");
  }
}

// A variable set to an empty string counts as unset; with neither usable, the file is relative to
// the working directory.
std::string ConfigFilePath() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::string(xdg) + "/veskan/config.ini";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/veskan/config.ini";
  return "veskan-config.ini";
}

}  // namespace veskan::platform
