/*
 * Settles at start-up which code page and package folder to use, then finds resource files by kind
 * folder, raw name and extension. A ResourceLocator holds one GameFileSystem for each folder and
 * searches them in a fixed order: overlay, game, package. Both FindResourceFile and its silent
 * twin go through Search, which remembers every answer, misses and refusals included. The cached
 * answers therefore have to be dropped whenever the folders or their contents change. The option,
 * environment and config lookups are free functions that need no locator.
 */
#include "data/ResourceLocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/AsciiText.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "platform/GameFileSystem.h"
#include "platform/IniFile.h"
#include "platform/SettingTable.h"

namespace veskan {
namespace fs = std::filesystem;
using platform::GameFileSystem;
using platform::LookupResult;
using platform::LookupStatus;

namespace {

// A variable that is set but empty counts as unset.
std::string EnvValue(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// Windows reads an ini integer from its leading digits; anything else reads as 0.
long IniInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The game's own ini file comes from Windows: read it as leniently as Windows did, so a stray
// line never hides the flag.
std::string ReadSmallFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A usable package folder, or empty after a warning naming where the bad value came from.
fs::path UsableFolder(const std::string& value, const char* source) {
  // No value is the normal case and passes silently; only a value that names no folder earns the
  // warning.
  if (value.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(value, ec)) return fs::path(value);
  Log::Warn("package folder \"" + value + "\" (" + source + ") is not a folder; ignored");
  return {};
}

}  // namespace

std::span<const std::string_view> ExtensionsOfKind(std::string_view kindFolder) {
  if (SameLetters(kindFolder, kMusicFolder)) return kMusicExtensions;
  if (SameLetters(kindFolder, kSoundFolder)) return kSoundExtensions;
  if (SameLetters(kindFolder, kMovieFolder)) return kMovieExtensions;
  return kPictureExtensions;
}

// namePage_ falls back to the member codePage_, since the parameter has been moved from by then.
// This relies on codePage_ being declared before namePage_ in the class.
ResourceLocator::ResourceLocator(fs::path gameFolder, fs::path packageFolder, std::string codePage,
                                 std::string namePage)
    : gameFolder_(std::move(gameFolder)),
      packageFolder_(std::move(packageFolder)),
      codePage_(std::move(codePage)),
      namePage_(namePage.empty() ? codePage_ : std::move(namePage)) {
  // The second page is listed only when it differs, so the same page is not given twice.
  std::vector<std::string> other;
  if (namePage_ != codePage_) other.push_back(codePage_);
  game_ = std::make_unique<GameFileSystem>(gameFolder_, namePage_, other);
  if (!packageFolder_.empty()) package_ = std::make_unique<GameFileSystem>(packageFolder_, namePage_, other);
}

// Defined here because the header only forward-declares GameFileSystem, and unique_ptr needs the
// complete type to delete it.
ResourceLocator::~ResourceLocator() = default;

void ResourceLocator::Forget() {
  // A remembered miss would otherwise hide a file that has been added since.
  answers_.clear();
  game_->Forget();
  if (package_) package_->Forget();
  if (overlay_) overlay_->Forget();
}

void ResourceLocator::SetOverlayFolder(const fs::path& folder) {
  std::vector<std::string> other;
  if (namePage_ != codePage_) other.push_back(codePage_);
  overlay_ = std::make_unique<GameFileSystem>(folder, namePage_, other);
  // The overlay is searched first, so an answer found earlier in the game or package folder may no
  // longer be the right one.
  answers_.clear();
}

void ResourceLocator::Refresh() {
  bool changed = game_->Refresh();
  // The call stands left of the || so that the package folder is refreshed even when the game
  // folder has already changed.
  if (package_) changed = package_->Refresh() || changed;
  if (changed) answers_.clear();
}

// The returned reference points into answers_. It survives later searches, as an unordered_map
// does not move its elements, but not a call that clears the map.
const ResourceLocator::SearchAnswer& ResourceLocator::Search(
    std::string_view rawName, std::string_view kindFolder,
    std::span<const std::string_view> extensions) const {
  std::string stem = std::string(kindFolder) + '\\' + std::string(rawName) + '.';
  std::string key = stem;
  // The extension list is part of the key, because the same name can have another answer under
  // another list: "town" in Music gives "Music\town.mid|wav|mp3|".
  for (std::string_view extension : extensions) key.append(extension).push_back('|');
  auto [slot, added] = answers_.try_emplace(std::move(key));
  SearchAnswer& answer = slot->second;
  // The slot is created before the search, so a name found nowhere leaves an empty answer here and
  // is not looked for again.
  if (!added) return answer;
  // The name itself must be a plain relative one: the kind folder before it must not hide an
  // absolute name, which a Windows path join would have let through.
  if (const char* why = game_->Refusal(rawName)) {
    answer.refusal = why;
    return answer;
  }
  // Every extension in the game folder before any file of the package.
  for (const GameFileSystem* folder : {overlay_.get(), game_.get(), package_.get()}) {
    // The overlay and package folders are null when not set.
    if (!folder) continue;
    for (std::string_view extension : extensions) {
      LookupResult found = folder->FindFile(stem + std::string(extension));
      if (found.Found()) {
        answer.path = std::move(found.path);
        return answer;
      }
      // A rejected name ends the whole search: neither the other extensions nor the remaining
      // folders are tried.
      if (found.status == LookupStatus::Rejected) {
        answer.refusal = found.reason;
        return answer;
      }
    }
  }
  return answer;
}

std::optional<std::string> ResourceLocator::TryFindResourceFile(
    std::string_view rawName, std::string_view kindFolder,
    std::span<const std::string_view> extensions) const {
  // Counts requests, not disk access: empty names and answers from the cache are included.
  ++Lookups;
  // An empty name would otherwise be searched for as a bare extension, such as "Music\.mid".
  if (rawName.empty()) return std::nullopt;
  return Search(rawName, kindFolder, extensions).path;
}

std::optional<std::string> ResourceLocator::FindResourceFile(
    std::string_view rawName, std::string_view kindFolder,
    std::span<const std::string_view> extensions) const {
  ++Lookups;
  if (rawName.empty()) return std::nullopt;
  const SearchAnswer& search = Search(rawName, kindFolder, extensions);
  if (search.path) return search.path;
  std::string shown = std::string(kindFolder) + "/" + TextCodec(namePage_).ToUtf8(rawName);
  // The key holds the raw bytes and the kind, so a name missing under two kinds is reported for
  // each; only the text shown is decoded.
  std::string key = "resource:" + std::string(kindFolder) + "/" + std::string(rawName);
  if (!search.refusal.empty())
    Log::Lenient(key, "resource name refused (" + search.refusal + "): " + shown);
  else
    Log::Lenient(key, "resource not found in the game or package folder: " + shown);
  return std::nullopt;
}

std::optional<std::string> ResourceLocator::FindResourceFile(std::string_view rawName,
                                                             std::string_view kindFolder) const {
  return FindResourceFile(rawName, kindFolder, ExtensionsOfKind(kindFolder));
}

// Looks in the game folder alone, without overlay or package, and neither fills answers_ nor
// counts in Lookups.
std::optional<std::string> ResourceLocator::FindGameFile(std::string_view rawName) const {
  LookupResult found = game_->FindFile(rawName);
  if (found.Found()) return found.path;
  return std::nullopt;
}

fs::path ResolvePackageFolder(const std::string& optionValue, const fs::path& /*gameFolder*/) {
  // A value that is no folder does not end the search: after its warning the next source is tried.
  if (fs::path p = UsableFolder(optionValue, "--package"); !p.empty()) return p;
  if (fs::path p = UsableFolder(EnvValue("VESKAN_PACKAGE"), "VESKAN_PACKAGE"); !p.empty()) return p;
  std::string configPath = platform::ConfigFilePath();
  platform::IniFile config = platform::IniFile::Load(configPath);
  const std::string stored = platform::SettingTable::Value(config, "paths", "package");
  if (!stored.empty()) {
    // Gives the config file, line and section, so the warning points at the entry to correct.
    const std::string where = configPath + ":" + std::to_string(config.Line("paths", "package")) + " [paths]";
    if (fs::path p = UsableFolder(stored, where.c_str()); !p.empty()) return p;
    return {};
  }
  return {};
}

bool FullPackageFlag(const fs::path& gameFolder) {
  // Uses a file system of its own, so the flag can be read before any locator exists.
  LookupResult ini = GameFileSystem(gameFolder).FindFile("VESKAN.ini");
  if (!ini.Found()) return false;
  std::optional<std::string> value =
      platform::IniFile::ParseLenient(ReadSmallFile(ini.path)).Get("VESKAN", "FullPackageFlag");
  // "1" gives true, while "0" and "yes" give false; a missing key is false as well.
  return value && IniInteger(*value) != 0;
}

void CheckPackageAtStartup(const fs::path& gameFolder, const fs::path& packageFolder) {
  // The ini file is read only when there is no package folder.
  if (!packageFolder.empty() || FullPackageFlag(gameFolder)) return;
  Log::Lenient("package-missing", kPackageMissingMessage);
  Log::Info(
      "the game runs on without it; resources it lacks are drawn as nothing. Set the package folder with "
      "--package DIR, the environment variable VESKAN_PACKAGE, or \"package = DIR\" in section [paths] of " +
      platform::ConfigFilePath());
}

std::string NormalizeCodePageName(std::string_view name) {
  std::string upper;
  // Only a to z are changed, whatever the locale.
  for (char c : name) upper += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  struct Alias {
    const char* from;
    const char* to;
  };
  static const Alias kAliases[] = {
      {"SJIS", "CP932"}, {"SHIFT-JIS", "CP932"}, {"SHIFT_JIS", "CP932"}, {"SHIFTJIS", "CP932"},
      {"GBK", "CP936"},  {"GB2312", "CP936"},    {"BIG5", "CP950"},      {"BIG-5", "CP950"},
      {"UHC", "CP949"},  {"EUC-KR", "CP949"},    {"LATIN1", "CP1252"},   {"WESTERN", "CP1252"},
      {"THAI", "CP874"}, {"TIS-620", "CP874"},   {"CYRILLIC", "CP1251"}, {"GREEK", "CP1253"},
  };
  for (const Alias& a : kAliases)
    if (upper == a.from) upper = a.to;
  // "windows-1252" becomes "CP1252"; the 8 is the length of the prefix.
  if (upper.rfind("WINDOWS-", 0) == 0) upper = "CP" + upper.substr(8);
  // A bare number is a Windows code page, as game ini files give it.
  if (!upper.empty() && upper.size() <= 5 &&
      std::all_of(upper.begin(), upper.end(), [](char c) { return c >= '0' && c <= '9'; }))
    upper = "CP" + upper;
  try {
    // Names absent from the alias table get this far unchanged, so a trial conversion decides
    // whether the encoding exists.
    TextCodec(upper).ToUtf8("\xE0");  // iconv refuses code pages it does not know
  } catch (const std::runtime_error&) {
    throw UsageError("unknown text encoding \"" + std::string(name) + "\"");
  }
  return upper;
}

std::string ResolveCodePage(const std::string& optionValue, const std::vector<std::string>& databaseStrings) {
  if (!optionValue.empty()) return NormalizeCodePageName(optionValue);
  std::string configPath = platform::ConfigFilePath();
  const std::string configured =
      platform::SettingTable::Value(platform::IniFile::Load(configPath), "text", "encoding");
  // A configured name ends the choice as the option does: if it is unknown, the error is thrown
  // and detection is not tried.
  if (!configured.empty()) return NormalizeCodePageName(configured);
  std::string detected = TextCodec::Detect(databaseStrings);
  // Nothing is logged when CP932 was detected and decodes every string. If some string does not
  // decode, CP932 is logged too.
  if (detected != "CP932" || !TextCodec("CP932").DecodesAll(databaseStrings))
    Log::Info("text encoding " + detected + " (detected from the database; --encoding NAME sets another)");
  return detected;
}

bool IsRiffFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[4] = {};
  // A file shorter than four bytes fails the read and gives false, as does one that cannot be
  // opened.
  return in.read(head, 4) && std::memcmp(head, "RIFF", 4) == 0;
}

std::string UserDocumentsFolder() {
  std::error_code ec;
  std::string documents = EnvValue("XDG_DOCUMENTS_DIR");
  if (!documents.empty() && fs::is_directory(documents, ec)) return IncludeTrailingPathDelimiter(documents);
  // Without HOME the current folder stands in, so the last resort is "./".
  std::string home = EnvValue("HOME", ".");
  for (const char* sub : {"/Documents", "/Desktop"})
    if (fs::is_directory(home + sub, ec)) return IncludeTrailingPathDelimiter(home + sub);
  return IncludeTrailingPathDelimiter(home);
}

std::string IncludeTrailingPathDelimiter(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace veskan
