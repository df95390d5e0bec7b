// veskan-tool translate extract|check|update: PO templates of a game's text, and the state of a
// translation of it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "ToolCommand.h"
#include "base/AsciiText.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/TextCodec.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/Translation.h"
#include "data/TranslationContext.h"
#include "data/TranslationTemplate.h"

namespace veskan::tool {
namespace {

namespace fs = std::filesystem;

// Turns a game's data files into PO files and holds a translation folder against them.
// RunTranslate picks one of three actions, which take their options from the arguments and then
// share one path: GameTemplates reads the database, the map tree and the maps into fresh PO files
// in memory, and the action writes these out as templates, counts a translation against them or
// merges them into it. Translation files are paired with data files by name, whatever the letter
// case. Wrong arguments and unreadable input leave as exceptions for the caller to report.
const char* const kTranslateHelp =
    "translate extract GAME_DIR -o DIR [--encoding CP]\n"
    "    writes PO templates of the game's text into DIR: VESKAN.ldb.pot (terms, names and\n"
    "    descriptions), VESKAN.lmt.pot (map names) and one MapNNNN.lmu.pot per map (messages,\n"
    "    choices, names given by commands). Copied to GAME_DIR/Language/NAME as .po files and\n"
    "    translated, they are played with --language NAME.\n"
    "translate check GAME_DIR LANGUAGE [--encoding CP] [-q]\n"
    "    counts per file the entries untranslated, fuzzy, obsolete (no longer in the game) and\n"
    "    those whose control codes differ from the original's; exits 1 when control codes differ\n"
    "    (-q: only those are printed).\n"
    "translate update GAME_DIR LANGUAGE [--encoding CP]\n"
    "    merges the game's current text into the translation, keeping what is translated;\n"
    "    a translation not there yet is started.\n"
    "LANGUAGE is the name of a folder in GAME_DIR/Language, or a path holding a '/'.";

// The fresh PO file for one data file of the game. Check also uses it with an empty Po, to stand
// for a translation file that no data file matches.
struct GameTemplate {
  std::string PoName;  // "Map0001.lmu.po"
  PoFile Po;
};

// Compares names without case because game folders may be spelled differently from the constants,
// which matters on a case-sensitive file system. A folder that can't be opened gives an iterator
// already at its end, so it looks the same as a missing name. If two names differ in case only,
// the first one listed wins.
std::optional<std::string> FindNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (SameLetters(entry.path().filename().string(), name)) return entry.path().string();
  return std::nullopt;
}

// The map files of the folder by id, in any letter case: "map" digits ".lmu".
std::map<int, std::string> MapFiles(const fs::path& folder) {
  std::map<int, std::string> maps;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = AsciiLower(entry.path().filename().string());
    // The shortest name let through has 8 characters, as in "map1.lmu"; the size test comes first
    // so that the substr calls below stay in range.
    if (name.size() < 8 || name.rfind("map", 0) != 0 || name.substr(name.size() - 4) != ".lmu") continue;
    // Drops 3 letters in front and 4 characters behind: "map0012.lmu" has 11 characters, so 4 are
    // taken from position 3, giving "0012" and id 12.
    const std::string digits = name.substr(3, name.size() - 7);
    // Six digits at most keep std::stoi within int, so a long number is skipped instead of
    // throwing.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    // emplace keeps the first path found for an id, so of "Map1.lmu" and "Map0001.lmu" one is
    // used, whichever the directory lists first.
    maps.emplace(std::stoi(digits), entry.path().string());
  }
  return maps;
}

// Reads the whole game before returning, so a data file that fails to load stops the action before
// it has written a PO file. The result holds the database first, then the map tree, then the maps
// in ascending id.
std::vector<GameTemplate> GameTemplates(const fs::path& folder, const std::string& encoding) {
  const auto dbPath = FindNoCase(folder, kDatabaseFileName);
  const auto treePath = FindNoCase(folder, kMapTreeFileName);
  if (!dbPath || !treePath)
    throw ReadError(folder.string() + ": not a game folder (no VESKAN.ldb or VESKAN.lmt)");
  Database db;
  db.Parse(ReadDataFile(*dbPath, kDatabaseFileLimit, "database"), *dbPath);
  MapTree tree;
  tree.LoadFromFile(*treePath);
  // Database and map tree must be loaded by now, since the choice of code page looks at both. The
  // one codec then serves every file, so the texts of a game are decoded alike.
  const TextCodec codec(ChooseCodePages(encoding, db, &tree, folder, {}).TextPage);
  std::vector<GameTemplate> out;
  out.push_back({std::string(kDatabaseFileName) + ".po", TranslationTemplate::FromDatabase(db, codec)});
  out.push_back({std::string(kMapTreeFileName) + ".po", TranslationTemplate::FromMapTree(tree, codec)});
  for (const auto& [id, path] : MapFiles(folder)) {
    MapRecord map;
    map.LoadFromFile(path);
    // The name is built from the id and not taken from the path on disk, so the PO name doesn't
    // follow the spelling of the map file. The part before the dot is handed to FromMap.
    const std::string file = MapFileName(id);
    out.push_back({file + ".po", TranslationTemplate::FromMap(map, file.substr(0, file.find('.')), codec)});
  }
  return out;
}

// LANGUAGE names a folder of the game's Language folder, or is a path when it holds a '/'.
// `create` starts a translation that is not there yet.
fs::path TranslationFolder(const fs::path& game, const std::string& language, bool create = false) {
  std::error_code ec;
  // A path with a '/' is used as it stands, relative to the working directory and not to the game
  // folder.
  if (language.find('/') != std::string::npos) {
    if (create) fs::create_directories(language);
    if (!fs::is_directory(language, ec)) throw ReadError(language + ": no such translation folder");
    return language;
  }
  if (!create) return Translation::FindInGame(game, language);
  try {
    return Translation::FindInGame(game, language);
  } catch (const ReadError&) {
    // Not there yet: it is started in the game's Language folder.
  }
  // An existing folder such as "language" is reused under its own spelling, so that no second one
  // appears beside it.
  const fs::path folder =
      fs::path(FindNoCase(game, "Language").value_or((game / "Language").string())) / language;
  fs::create_directories(folder);
  std::printf("started %s\n", folder.string().c_str());
  return folder;
}

// Entries is the sum of Translated, Untranslated and Fuzzy, which count the game's texts. Obsolete
// counts entries of the translation instead and lies outside that sum.
struct FileCounts {
  int Entries = 0, Translated = 0, Untranslated = 0, Fuzzy = 0, Obsolete = 0, CodesDiffer = 0;
};

// Entries are matched as the player matches them: by context and original, else by the
// original alone for an entry without a context of ours.
FileCounts Count(const PoFile& translation, const PoFile& fresh, const std::string& poName) {
  // Both maps point into translation.Entries, which must not change while they are in use. For
  // duplicates the last entry wins in exact, the first in byOriginal.
  std::map<std::pair<std::string, std::string>, const PoEntry*> exact;
  std::map<std::string, const PoEntry*> byOriginal;
  for (const PoEntry& e : translation.Entries) {
    if (e.Obsolete) continue;
    exact[{e.Context, e.Original}] = &e;
    if (e.Context.empty() || !TranslationContext::IsOurs(e.Context)) byOriginal.emplace(e.Original, &e);
  }
  FileCounts c;
  // Holds the translation entries that some text of the game has matched; what is missing from it
  // at the end is obsolete.
  std::set<const PoEntry*> used;
  for (const PoEntry& e : fresh.Entries) {
    ++c.Entries;
    const PoEntry* t = nullptr;
    if (auto it = exact.find({e.Context, e.Original}); it != exact.end())
      t = it->second;
    else if (auto plain = byOriginal.find(e.Original); plain != byOriginal.end())
      t = plain->second;
    // One plain entry can serve several texts: if "Yes" stands in the game under three contexts
    // and the translation has a single translated "Yes" without context, Entries and Translated
    // both grow by 3.
    if (t && t->Fuzzy && !t->Translation.empty())
      ++c.Fuzzy;
    else if (t && t->Translated())
      ++c.Translated;
    else
      ++c.Untranslated;
    // The insert has to run before the test for an empty translation, or an entry still
    // untranslated would be counted as obsolete below. It also limits the comparison to once per
    // entry, however many texts share it. Fuzzy entries are compared too.
    if (!t || !used.insert(t).second || t->Translation.empty()) continue;
    if (!TranslationTemplate::SameControlCodes(t->Original, t->Translation)) {
      ++c.CodesDiffer;
      std::printf("%s: control codes differ: \"%s\" -> \"%s\"\n", poName.c_str(), t->Original.c_str(),
                  t->Translation.c_str());
    }
  }
  // Entries already marked obsolete never got into the maps, so they are counted here along with
  // those whose text has left the game.
  for (const PoEntry& e : translation.Entries)
    if (!used.count(&e)) ++c.Obsolete;
  return c;
}

// A missing file reads as one without entries, so Count reports the file's texts as untranslated.
PoFile ReadOrEmpty(const fs::path& folder, const std::string& poName) {
  if (auto path = FindNoCase(folder, poName)) return PoFile::Read(*path);
  return {};
}

// An absent -o and an empty value look the same here, and both end in the usage error.
int Extract(std::vector<std::string> args) {
  const std::string out = TakeOption(args, "-o");
  const std::string encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 1 || out.empty()) throw UsageError(std::string("usage: veskan-tool ") + kTranslateHelp);
  fs::create_directories(out);
  for (const GameTemplate& t : GameTemplates(args[0], encoding)) {
    const std::string name = t.PoName + "t";  // templates are .pot
    t.Po.Write((fs::path(out) / name).string());
    std::printf("%s: %zu entries\n", name.c_str(), t.Po.Entries.size());
  }
  return 0;
}

// The folder is looked up before the game is read, so a wrong language name fails early.
// Untranslated, fuzzy or obsolete entries don't affect the exit code.
int Check(std::vector<std::string> args) {
  const std::string encoding = TakeOption(args, "--encoding");
  const bool quiet = TakeFlag(args, "-q");
  RejectUnknownOptions(args);
  if (args.size() != 2) throw UsageError(std::string("usage: veskan-tool ") + kTranslateHelp);
  const fs::path folder = TranslationFolder(args[0], args[1]);
  FileCounts all;
  if (!quiet)
    std::printf("%-20s %8s %10s %12s %6s %9s %13s\n", "file", "entries", "translated", "untranslated",
                "fuzzy", "obsolete", "codes differ");
  std::vector<GameTemplate> templates = GameTemplates(args[0], encoding);
  // A file for a data file the game no longer has (a map deleted) is obsolete whole.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (AsciiLower(entry.path().extension().string()) != ".po") continue;
    const bool known = std::any_of(templates.begin(), templates.end(),
                                   [&](const GameTemplate& t) { return SameLetters(t.PoName, name); });
    // With no fresh entries to match, everything in such a file is counted as obsolete.
    if (!known) templates.push_back({name, {}});
  }
  for (const GameTemplate& t : templates) {
    // Count prints the differing entries itself, even with -q, so they appear above the row of
    // their file.
    const FileCounts c = Count(ReadOrEmpty(folder, t.PoName), t.Po, t.PoName);
    if (!quiet)
      std::printf("%-20s %8d %10d %12d %6d %9d %13d\n", t.PoName.c_str(), c.Entries, c.Translated,
                  c.Untranslated, c.Fuzzy, c.Obsolete, c.CodesDiffer);
    all.Entries += c.Entries, all.Translated += c.Translated, all.Untranslated += c.Untranslated;
    all.Fuzzy += c.Fuzzy, all.Obsolete += c.Obsolete, all.CodesDiffer += c.CodesDiffer;
  }
  if (!quiet)
    std::printf("%-20s %8d %10d %12d %6d %9d %13d\n", "all", all.Entries, all.Translated, all.Untranslated,
                all.Fuzzy, all.Obsolete, all.CodesDiffer);
  return all.CodesDiffer > 0 ? 1 : 0;
}

// Reads the game before the folder is made, so a path that is no game folder doesn't leave an
// empty translation behind. Translation files without a matching data file are left untouched.
int Update(std::vector<std::string> args) {
  const std::string encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 2) throw UsageError(std::string("usage: veskan-tool ") + kTranslateHelp);
  const std::vector<GameTemplate> templates = GameTemplates(args[0], encoding);
  const fs::path folder = TranslationFolder(args[0], args[1], true);
  for (const GameTemplate& t : templates) {
    const auto existing = FindNoCase(folder, t.PoName);
    PoFile merged = TranslationTemplate::Merge(existing ? PoFile::Read(*existing) : PoFile{}, t.Po);
    // Writes back under the name found, so "map0001.LMU.po" is replaced in place and not doubled
    // in another spelling.
    merged.Write(existing ? *existing : (folder / t.PoName).string());
    std::printf("%s: %zu entries\n", t.PoName.c_str(), merged.Entries.size());
  }
  return 0;
}

int RunTranslate(const std::vector<std::string>& argsIn) {
  if (argsIn.empty()) throw UsageError(std::string("usage: veskan-tool ") + kTranslateHelp);
  // The action has to come first: "translate -q check" is refused here. A lone "-" passes this
  // test and is reported as an unknown action.
  if (argsIn[0].size() > 1 && argsIn[0][0] == '-') throw UsageError("unknown option " + argsIn[0]);
  std::vector<std::string> rest(argsIn.begin() + 1, argsIn.end());
  if (argsIn[0] == "extract") return Extract(rest);
  if (argsIn[0] == "check") return Check(rest);
  if (argsIn[0] == "update") return Update(rest);
  throw UsageError("unknown action " + argsIn[0] + " (extract, check or update)");
}

constexpr const char* kTranslateToolHelp = R"(Keeps fan translations of a game as PO files beside it, in GAME_DIR/Language/NAME
(one file per data file, in UTF-8), which the player shows with --language NAME.
  extract GAME_DIR -o DIR      writes the templates: VESKAN.ldb.pot (terms, names and
                               descriptions), VESKAN.lmt.pot (map names) and one
                               MapNNNN.lmu.pot per map (messages, choices, names)
  check GAME_DIR LANGUAGE      counts per file the entries untranslated, fuzzy, obsolete and
                               those whose control codes differ from the original's; exits 1
                               when control codes differ
  update GAME_DIR LANGUAGE     merges the game's current text into the translation, keeping
                               what is translated; starts one not there yet
LANGUAGE is a folder name in GAME_DIR/Language, or a path holding a '/'.

options:
  -o DIR           the folder extract writes its templates into
  --encoding CP    the game's code page (default: detected as the player does)
  -q               check prints only the entries whose control codes differ

example:
  veskan-tool translate extract MyGame -o MyGame/Language/Deutsch
)";

// Constructing this object is what puts the command on the list.
const ToolCommand kTranslate{"translate", "extract|check|update GAME_DIR ...   PO translations of a game",
                             RunTranslate, kTranslateToolHelp};

}  // namespace
}  // namespace veskan::tool
