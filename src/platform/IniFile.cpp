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

bool IniFile::Less::operator()(const std::string& a, const std::string& b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return AsciiLower(a[i]) < AsciiLower(b[i]);
  return a.size() < b.size();
}

IniFile IniFile::Parse(const std::string& text, const std::string& fileName) { return ParseText(text, fileName, false); }

IniFile IniFile::ParseLenient(const std::string& text) { return ParseText(text, "", true); }

IniFile IniFile::ParseText(const std::string& text, const std::string& fileName, bool lenient) {
  IniFile ini;
  std::istringstream in(text);
  std::string line, section;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::string t = Trimmed(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[') {
      size_t close = t.find(']');
      if (close == std::string::npos && !lenient)
        throw UsageError(fileName + ":" + std::to_string(number) + ": section header without ']'");
      section = Trimmed(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      ini.sections_[section];
      ini.entries_.push_back({section, {}, {}, number});
      continue;
    }
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      if (lenient) continue;
      throw UsageError(fileName + ":" + std::to_string(number) + ": expected key=value, got \"" + t + "\"");
    }
    ini.sections_[section][Trimmed(t.substr(0, eq))] = Trimmed(t.substr(eq + 1));
    ini.entries_.push_back({section, Trimmed(t.substr(0, eq)), Trimmed(t.substr(eq + 1)), number});
  }
  return ini;
}

namespace {

std::string ReadSettings(const std::string& path) {
  try {
    return ReadWholeFile(path, kSettingsFileLimit, "settings file");
  } catch (const ReadError& e) {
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
  const Less less;
  auto same = [&](const std::string& a, const std::string& b) { return !less(a, b) && !less(b, a); };
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
    if (!e->Key.empty() && same(e->Section, section) && same(e->Key, key)) return e->Line;
  return 0;
}

std::string IniFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const {
  return Get(section, key).value_or(fallback);
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  sections_[section][key] = value;
}

void IniFile::Remove(const std::string& section, const std::string& key) {
  auto s = sections_.find(section);
  if (s == sections_.end()) return;
  s->second.erase(key);
  if (s->second.empty()) sections_.erase(s);
}

std::string IniFile::ToText() const {
  std::string out;
  for (const auto& [name, keys] : sections_) {
    if (!out.empty()) out += "\n";
    if (!name.empty()) out += "[" + name + "]\n";
    for (const auto& [k, v] : keys) out += k + " = " + v + "\n";
  }
  return out;
}

void IniFile::SaveAtomically(const std::string& path) const {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << ToText();
    out.flush();
    if (!out) throw GameError(tmp + ": cannot be written");
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw GameError(path + ": cannot be replaced");
  }
}

std::string ConfigFilePath() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/veskan/config.ini";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/veskan/config.ini";
  return "veskan-config.ini";
}

}  // namespace veskan::platform
