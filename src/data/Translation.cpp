/*
 * Loads a folder of .po files into lookup tables, one per data file, and answers which text
 * replaces an original. Load reads the files in sorted order and passes each to Add, which fills a
 * table by context and one by original text; Find asks them in that order. The other functions
 * find translation folders inside a game and name them without loading everything. File and folder
 * names are compared without regard to ASCII case.
 */
#include "data/Translation.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "base/AsciiText.h"
#include "base/Errors.h"
#include "data/TranslationContext.h"

namespace veskan {
namespace {

constexpr std::string_view kPoSuffix = ".po";
constexpr const char* kLanguageFolder = "Language";

// meta.ini: "name=" and "author=" lines, in any section.
void ReadMeta(const std::filesystem::path& path, std::string& name, std::string& author) {
  // Splits at the first '=', so "name=A=B" gives "A=B", and a later line replaces an earlier one.
  // A file that can't be opened leaves both values as they were.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = AsciiLower(Trimmed(line.substr(0, eq)));
    if (key == "name") name = Trimmed(line.substr(eq + 1));
    if (key == "author") author = Trimmed(line.substr(eq + 1));
  }
}

// Returns the entry as spelled on disk, so the path also works where the file system tells upper
// from lower case.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (AsciiLower(entry.path().filename().string()) == AsciiLower(name)) return entry.path();
  return std::nullopt;
}

}  // namespace

// Add and Find both go through this, so the spelling of a data file's name does not matter.
std::string Translation::Key(std::string_view dataFile) { return AsciiLower(dataFile); }

Translation Translation::Load(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw ReadError(folder.string() + ": no such translation folder");
  Translation t;
  t.folder_ = folder;
  std::vector<std::filesystem::path> files;
  std::string meta;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (AsciiLower(name) == "meta.ini") meta = entry.path().string();
    if (entry.is_regular_file() && name.size() > kPoSuffix.size() &&
        AsciiLower(name.substr(name.size() - kPoSuffix.size())) == kPoSuffix)
      files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting fixes which file supplies the language and which one
  // wins when entries collide.
  std::sort(files.begin(), files.end());
  std::string language;
  for (const auto& path : files) {
    PoFile po = PoFile::Read(path.string());
    if (language.empty()) language = po.HeaderField("Language");
    const std::string name = path.filename().string();
    // The table is named after the file without its suffix: "Map001.po" serves the data file
    // "map001".
    t.Add(name.substr(0, name.size() - kPoSuffix.size()), po);
  }
  if (!meta.empty()) ReadMeta(meta, t.displayName_, t.author_);
  // The name falls back from meta.ini to the first Language header found, then to the folder's own
  // name.
  if (t.displayName_.empty()) t.displayName_ = language;
  if (t.displayName_.empty()) t.displayName_ = folder.filename().string();
  return t;
}

std::filesystem::path Translation::FindInGame(const std::filesystem::path& gameFolder,
                                              const std::string& name) {
  // The name must be a single folder below the language folder, so path parts are refused. This is
  // a UsageError, while a well-formed name that isn't there is a ReadError.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    throw UsageError("--language " + name + ": not a translation's name");
  if (auto languages = FindEntry(gameFolder, kLanguageFolder))
    if (auto found = FindEntry(*languages, name)) return *found;
  throw ReadError((gameFolder / kLanguageFolder / name).string() + ": the game has no such translation");
}

// Without a language folder the result is empty, not an error. Subfolders are listed without
// looking inside them.
std::vector<std::string> Translation::ListInGame(const std::filesystem::path& gameFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  if (auto languages = FindEntry(gameFolder, kLanguageFolder))
    for (const auto& entry : std::filesystem::directory_iterator(*languages, ec))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Translation::NameOf(const std::filesystem::path& folder) {
  std::string name, author;
  if (auto meta = FindEntry(folder, "meta.ini")) ReadMeta(*meta, name, author);
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (AsciiLower(entry.path().extension().string()) == kPoSuffix) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  // At most one .po file is read, and just when meta.ini gave no name.
  if (name.empty() && !files.empty()) {
    try {
      name = PoFile::Read(files.front().string()).HeaderField("Language");
    } catch (const GameError&) {
      // A broken file is reported when the translation is played; its folder still has a name.
    }
  }
  return name.empty() ? folder.filename().string() : name;
}

void Translation::Add(const std::string& dataFile, const PoFile& po) {
  FileEntries& entries = files_[Key(dataFile)];
  for (const PoEntry& e : po.Entries) {
    if (!e.Translated()) continue;
    // For a repeated context and original the last translation wins, while emplace below keeps the
    // first one for an original.
    entries.byContext[{e.Context, e.Original}] = e.Translation;
    // Entries whose context IsOurs accepts stay out of the fallback table, so they match by exact
    // context alone.
    if (e.Context.empty() || !TranslationContext::IsOurs(e.Context))
      entries.byOriginal.emplace(e.Original, e.Translation);
  }
}

// Gives null when nothing matches, which includes entries left untranslated. The pointer leads
// into the tables, so it must not outlive this object.
const std::string* Translation::Find(std::string_view dataFile, std::string_view context,
                                     const std::string& original) const {
  auto file = files_.find(Key(dataFile));
  if (file == files_.end()) return nullptr;
  auto exact = file->second.byContext.find({std::string(context), original});
  if (exact != file->second.byContext.end()) return &exact->second;
  auto plain = file->second.byOriginal.find(original);
  return plain != file->second.byOriginal.end() ? &plain->second : nullptr;
}

std::vector<const std::string*> Translation::AllTranslations() const {
  std::vector<const std::string*> all;
  for (const auto& [file, entries] : files_)
    for (const auto& [key, text] : entries.byContext) all.push_back(&text);
  return all;
}

}  // namespace veskan
