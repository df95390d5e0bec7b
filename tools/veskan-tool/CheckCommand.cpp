// veskan-tool check GAME_DIR [--json]: parses every data file of a game folder and reports, per
// file, what failed and where, and references that name no record.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CheckResources.h"
#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/EarlierKitDatabase.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"
#include "script/EventCode.h"

namespace veskan::tool {
namespace {

namespace fs = std::filesystem;

// One finding. Kinds: "error" (the file does not load), "reference" (a record named by the data
// does not exist), "warning" (loads, but the game will fail or misbehave), and "resource" for
// files named by the data that the game folder lacks.
struct Problem {
  // CheckSaves adds one more kind, "note", for a save that loads with its map events. Both
  // printers pass the word on as it is, and treat "resource" specially.
  std::string Kind;
  std::string Where;  // empty: the file as a whole
  std::string Message;
  // For "resource": the kind folder and name, and whether the game uses it (false: named by a
  // database record that nothing refers to).
  std::string Resource;
  // Has a meaning for "resource" alone; for the other kinds it keeps the value true that Add gives
  // it.
  bool Used = true;
};

// One file's part of the report. Parsed stays false until LoadInto has read and parsed the file,
// and one such false makes the whole command return 1. Findings may be added later still, as Check
// does for the database.
struct FileReport {
  // Starts as the expected name; LoadInto replaces it with the spelling found on disk.
  std::string File;  // relative to the game folder
  // Also "save". ReadBytes picks the size limit by this word, so it is more than a label.
  std::string Kind;  // "database", "map tree", "map"
  bool Parsed = false;
  std::vector<Problem> Problems;
  // Command codes the data uses that the player does not carry out yet, with their uses.
  std::map<int32_t, int64_t> Unhandled;
  void Add(std::string kind, std::string where, std::string message) {
    Problems.push_back({std::move(kind), std::move(where), std::move(message), {}, true});
  }
};

// Everything the printers need, gathered by Check before a line is printed. Files holds the
// database first, then the map tree, the maps in tree order and the saves; Check relies on the
// database being at the front.
struct Report {
  std::string Game;
  std::vector<FileReport> Files;
  // Over the whole game: command codes the player does not carry out yet, with their uses.
  std::map<int32_t, int64_t> Unhandled() const {
    // Sums per code: 3 uses in one map and 2 in another give 5. The ordered map also makes the
    // printed codes ascend.
    std::map<int32_t, int64_t> all;
    for (const FileReport& f : Files)
      for (const auto& [code, uses] : f.Unhandled) all[code] += uses;
    return all;
  }
  CodePageChoice CodePage;
  // CodePage is filled in only when the database has loaded; the printers test this before reading
  // it.
  bool CodePageKnown = false;
  std::string EarlierKitNote;  // set for a database of the kit's earlier kind
  // The highest picture id the game's commands use (0: none), which says how many pictures
  // the game needs.
  int32_t HighestPictureId = 0;
  // Saves are in Files too, so a save that does not parse makes this false just as a broken map
  // does.
  bool AllParsed() const {
    return std::all_of(Files.begin(), Files.end(), [](const FileReport& f) { return f.Parsed; });
  }
};

// Game folders often come from systems whose file names ignore letter case.
std::string FindFileNoCase(const fs::path& dir, const std::string& name) {
  // The exact name is tried first. It spares the walk through the folder, and it wins where two
  // files differ in letter case alone.
  if (fs::exists(dir / name)) return name;
  auto lower = [](std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7F,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string want = lower(name);
  // With an error code, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (lower(entry.path().filename().string()) == want) return entry.path().filename().string();
  // An empty name means not found; the callers test for that.
  return {};
}

// The size limit and the word for each kind of file, as the player reads them.
std::string ReadBytes(const fs::path& path, const std::string& kind) {
  // A word not listed here falls through to the map limit, so a new kind of file needs its own
  // branch.
  const uint64_t limit = kind == "database"   ? kDatabaseFileLimit
                         : kind == "map tree" ? kMapTreeFileLimit
                         : kind == "save"     ? kSaveFileLimit
                                              : kMapFileLimit;
  return ReadDataFile(path.string(), limit, kind);
}

// Loads one file into the report; false when it is missing or does not parse.
template <class Parse>
bool LoadInto(FileReport& report, const fs::path& dir, Parse&& parse) {
  // Expects File and Kind to be set already. The caller's `parse` gets the bytes and the name as
  // spelled on disk, and signals failure by throwing.
  const std::string found = FindFileNoCase(dir, report.File);
  if (found.empty()) {
    report.Add("error", "", "file not found");
    return false;
  }
  if (found != report.File) report.File = found;
  // Reading and parsing share the handler, so a file over its limit and a damaged one both become
  // an "error" finding, and the check goes on with the next file.
  try {
    const std::string bytes = ReadBytes(dir / found, report.Kind);
    parse(bytes, found);
    // Reached only if parse returned; after an exception Parsed keeps its false.
    report.Parsed = true;
  } catch (const std::exception& e) {
    report.Add("error", "", e.what());
  }
  return report.Parsed;
}

// Notes a record named by the data that its catalog lacks.
void Need(FileReport& report, const std::string& where, const char* what, const CatalogBase& catalog, int64_t id) {
  // Takes the catalog by its base class, so one function serves switches, items, maps and event
  // pages alike. Id 0 gets no special treatment: callers for whom an id may be unset must test
  // that first.
  if (!catalog.BaseFindById(id)) report.Add("reference", where, std::string(what) + " " + std::to_string(id) + " does not exist");
}

// What the map and tree checks look up; the database is absent when it did not load.
struct CheckContext {
  const Database* Db = nullptr;
  // Null until the tree has parsed. Teleport targets are not checked while it is, since without a
  // tree each of them would look missing.
  const MapTree* Tree = nullptr;
  // Points into the Report that Check is building, so the maximum runs on across common events and
  // all maps.
  int32_t* HighestPictureId = nullptr;
};

// ---- Page conditions, routes and commands --------------------------------------------------
void CheckCondition(const EventPageCondition& c, const CheckContext& ctx, const std::string& where,
                    FileReport& report) {
  // Without a database there is nothing to compare with, and reporting each id as missing would
  // bury the real error.
  if (!ctx.Db) return;
  // An id counts only when its flag bit is set, so a number left in a condition that is switched
  // off raises nothing.
  if (c.Flags & EventPageCondition::kSwitchA) Need(report, where, "condition switch", ctx.Db->Switches, c.SwitchA);
  if (c.Flags & EventPageCondition::kSwitchB) Need(report, where, "condition switch", ctx.Db->Switches, c.SwitchB);
  if (c.Flags & EventPageCondition::kVariable)
    Need(report, where, "condition variable", ctx.Db->Variables, c.VariableId);
  if (c.Flags & EventPageCondition::kItem) Need(report, where, "condition item", ctx.Db->Items, c.ItemId);
  if (c.Flags & EventPageCondition::kHero) Need(report, where, "condition hero", ctx.Db->Heroes, c.HeroId);
}

void CheckRoute(const MoveRoute& route, const CheckContext& ctx, const std::string& where, FileReport& report) {
  if (!ctx.Db) return;
  // Of the route's commands, the two switch commands are the ones whose record id is looked up.
  for (const MoveCommand& m : route.Commands)
    if (m.Code == kRouteSwitchOn || m.Code == kRouteSwitchOff)
      Need(report, where + " move route", "switch", ctx.Db->Switches, m.SwitchId);
}

// kThisEvent is no command code: CheckCommands compares it with the called event's id and skips
// the lookup when they match.
enum : int32_t { kCmdTeleport = 10810, kCmdCallEvent = 12330, kThisEvent = 10005 };
enum : int32_t { kCmdShowPicture = 11110, kCmdMovePicture = 11120, kCmdErasePicture = 11130 };
// The warning in NotePictureId spells the range out as 1..1000, so a new limit has to be changed
// there too.
constexpr int32_t kMaxPictureId = 1000;

void NotePictureId(const EventCommand& c, const CheckContext& ctx, const std::string& at,
                   FileReport& report) {
  if (c.Code != kCmdShowPicture && c.Code != kCmdMovePicture && c.Code != kCmdErasePicture) return;
  const int32_t id = c.Param(0);
  // An id out of range is warned about and left out of the maximum: ids 5, 1200 and 40 give one
  // warning and a highest id of 40.
  if (id < 1 || id > kMaxPictureId) {
    report.Add("warning", at, "picture id " + std::to_string(id) + " is outside 1..1000 and does nothing");
    return;
  }
  if (ctx.HighestPictureId) *ctx.HighestPictureId = std::max(*ctx.HighestPictureId, id);
}

// `map` is null for common events, which belong to no map; calls to a map's events are then not
// looked up. Missing records become findings, and codes that IsHandledCode does not know are
// counted per file.
void CheckCommands(const EventCommandList& list, const CheckContext& ctx, const MapRecord* map,
                   const std::string& where, FileReport& report) {
  for (size_t i = 0; i < list.Count(); ++i) {
    const EventCommand& c = list[i];
    // Commands are numbered from 1 in the report, though the list is indexed from 0.
    const std::string at = where + " command " + std::to_string(i + 1);
    NotePictureId(c, ctx, at, report);
    if (c.Code == kCmdTeleport && ctx.Tree) Need(report, at, "teleport target map", *ctx.Tree, c.Param(0));
    // The first parameter of a call selects what is called: 0 is a common event with its id in the
    // second, 1 an event of this map with its id in the second and its page in the third.
    if (c.Code == kCmdCallEvent && c.Param(0) == 0 && ctx.Db)
      Need(report, at, "called common event", ctx.Db->CommonEvents, c.Param(1));
    if (c.Code == kCmdCallEvent && c.Param(0) == 1 && map && c.Param(1) != kThisEvent) {
      // The event has to be found before its pages can be searched. If it is missing, that is the
      // finding, and the page is not looked at.
      const EventRecord* e = map->Events.FindById(c.Param(1));
      if (!e)
        Need(report, at, "called event", map->Events, c.Param(1));
      else
        Need(report, at, "called event page", e->Pages, c.Param(2));
    }
  }
  for (const EventCommand& c : list)
    if (!IsHandledCode(c.Code)) ++report.Unhandled[c.Code];
  // The empty list is tested first, because Count() - 1 would wrap around for it. Code 0 is the
  // end command.
  if (list.Count() == 0 || list[list.Count() - 1].Code != 0)
    report.Add("warning", where, "the command list does not end with its end command");
}

// The editor stores a list's byte size beside its bytes; a size that differs marks a file
// written by something else, which the player reads by the bytes alone.
void CheckStoredSize(int32_t stored, size_t actual, const std::string& where, FileReport& report) {
  // The sign is tested before the cast, since -1 as size_t would become a huge number; a negative
  // size thus reaches the warning as it was stored.
  if (stored >= 0 && static_cast<size_t>(stored) == actual) return;
  report.Add("warning", where,
             "stored size " + std::to_string(stored) + " differs from the " + std::to_string(actual) +
                 " bytes of its data");
}


// ---- Database ------------------------------------------------------------------------------
void CheckDatabaseReferences(const Database& db, const CheckContext& ctx, FileReport& report) {
  // Check calls this after loading the map tree, so that teleports in common events can be
  // compared with it.
  for (const CommonEventRecord& c : db.CommonEvents) {
    const std::string where = "common event " + std::to_string(c.Id);
    // The switch id matters only while the event's switch condition is turned on.
    if (c.SwitchFlag) Need(report, where, "condition switch", db.Switches, c.SwitchId);
    CheckCommands(c.Commands, ctx, nullptr, where, report);
    CheckStoredSize(c.CommandSize, c.CommandData.size(), where + " command list", report);
  }
}

// ---- Map tree ------------------------------------------------------------------------------
void CheckTreeReferences(const MapTree& tree, const CheckContext& ctx, FileReport& report) {
  for (const MapInfo& e : tree) {
    const std::string where = "entry " + std::to_string(e.Id);
    if (e.ParentId != 0 && !tree.FindById(e.ParentId))
      report.Add("reference", where, "parent " + std::to_string(e.ParentId) + " is not in the tree");
    // Walk up at most Count steps: a longer chain must loop.
    int32_t id = e.ParentId;
    // Counts the links followed. If entries 1 and 2 name each other as parent and Count() is 2,
    // the walk from entry 1 goes 2, 1, 2 and stops with steps = 3, more than 2, so a cycle is
    // reported. A sound chain ends at id 0 well before that.
    size_t steps = 0;
    for (; id > 0 && steps <= tree.Count(); ++steps) {
      const MapInfo* p = tree.FindById(id);
      // A parent that does not exist ends the walk quietly. A direct one has been reported above,
      // a more distant one is reported at the entry that names it.
      if (!p) break;
      id = p->ParentId;
    }
    // Also holds for an entry that is not in the loop itself but hangs below it.
    if (steps > tree.Count()) report.Add("reference", where, "its parents form a cycle");
    if (e.IsArea() && !tree.FindById(e.ParentId))
      report.Add("reference", where, "the area has no parent map");
    if (ctx.Db)
      for (const EncounterRecord& enc : e.Encounters) Need(report, where + " encounters", "troop", ctx.Db->Troops, enc.TroopId);
  }
  // In the order of the indexes MapId takes: 0 is the party, 1 to 3 the vehicles.
  static constexpr const char* kWho[4] = {"party", "vehicle 1", "vehicle 2", "vehicle 3"};
  for (int i = 0; i < 4; ++i) {
    const int32_t map = tree.StartPosition.MapId(i);
    // Map 0 means no start position. That is accepted for a vehicle; for the party the warning
    // below reports it.
    if (map != 0 && !tree.FindById(map))
      report.Add("reference", std::string("start position of the ") + kWho[i],
                 "map " + std::to_string(map) + " is not in the tree");
  }
  if (tree.StartPosition.MapId(0) == 0)
    report.Add("warning", "start position of the party", "not set: a new game cannot start");
}

// ---- Maps ----------------------------------------------------------------------------------
void CheckMapReferences(const MapRecord& map, const CheckContext& ctx, FileReport& report) {
  if (ctx.Db) Need(report, "map", "tileset", ctx.Db->Tilesets, map.ChipSetId);
  for (const EventRecord& e : map.Events) {
    const std::string where = "event " + std::to_string(e.Id);
    // Positions count from 0, so on a map 20 wide X runs from 0 to 19 and 20 is already outside.
    if (e.X < 0 || e.X >= map.Width || e.Y < 0 || e.Y >= map.Height)
      report.Add("warning", where,
                 "position (" + std::to_string(e.X) + ", " + std::to_string(e.Y) + ") is outside the map");
    for (const EventPageRecord& p : e.Pages) {
      const std::string pageWhere = where + " page " + std::to_string(p.Id);
      CheckCondition(p.Condition, ctx, pageWhere, report);
      CheckRoute(p.MoveRoute, ctx, pageWhere, report);
      // The map goes along, so that calls to its own events and their pages can be looked up.
      CheckCommands(p.Commands, ctx, &map, pageWhere, report);
      CheckStoredSize(p.CommandSize, p.CommandData.size(), pageWhere + " command list", report);
      CheckStoredSize(p.MoveRoute.CommandSize, p.MoveRoute.CommandData.size(), pageWhere + " move route", report);
    }
  }
}

// An empty string means the option was not given; ResolvePackageFolder and ChooseCodePages receive
// it as it is.
struct CheckOptions {
  std::string PackageDir;
  std::string Encoding;
};

// Makes the callback through which ResourceCheck reports. It holds a reference to the FileReport,
// so that report must stay in place while the callback is in use: Check finishes the calls before
// it moves a report into Files, and adds no file during the call for the database.
MissingResource ResourceProblems(FileReport& report) {
  return [&report](const std::string& where, const std::string& folder, const std::string& name, bool used) {
    report.Add("resource", where, folder + "/" + name + ": not in the game folder nor the package folder");
    // Add knows nothing of resources, so the two extra fields are filled in on the problem it has
    // just appended.
    report.Problems.back().Resource = folder + "/" + name;
    report.Problems.back().Used = used;
  };
}

// Each save file: whether it loads, and whether it takes its map events and common events back
// (the map or the database saved again in the editor since makes them start afresh).
void CheckSaves(const fs::path& dir, const Database* db, Report& report) {
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    FileReport saveReport;
    saveReport.File = SaveFileName(slot);
    saveReport.Kind = "save";
    // An empty slot is normal. Without this test LoadInto would record "file not found" and the
    // command would return 1.
    if (FindFileNoCase(dir, saveReport.File).empty()) continue;
    SaveSummary summary;
    if (!LoadInto(saveReport, dir, [&](const std::string& bytes, const std::string& name) {
          summary = SummarizeSave(bytes, name);
        })) {
      report.Files.push_back(std::move(saveReport));
      // A save that does not parse has no summary to compare, but its report is kept and affects
      // the exit status.
      continue;
    }
    const std::string mapFile = FindFileNoCase(dir, MapFileName(summary.MapId));
    MapRecord map;
    bool mapRead = false;
    if (!mapFile.empty()) {
      // Why the map fails to load does not matter here; mapRead alone decides what is said about
      // the save.
      try {
        map.ReadFile(ReadBytes(dir / mapFile, "map"), mapFile);
        mapRead = true;
      } catch (const std::exception&) {
      }
    }
    // A save without a party and one whose map is missing or unreadable get the same warning.
    if (!summary.HasParty || !mapRead) {
      saveReport.Add("warning", "", "the party stands on map " + std::to_string(summary.MapId) +
                                        ", which the game does not have: the save does not load");
    } else if (map.MapSaveCount != summary.MapSaveCount) {
      saveReport.Add("warning", "", MapFileName(summary.MapId) + " was saved again since (save count " +
                                        std::to_string(map.MapSaveCount) + ", the save has " +
                                        std::to_string(summary.MapSaveCount) +
                                        "): the save loads without its map events and running event");
    } else {
      saveReport.Add("note", "", "loads with its map events");
    }
    // Skipped when the database did not load, as there is then no save count to compare.
    if (db && db->System.SaveCount != summary.DatabaseSaveCount)
      saveReport.Add("warning", "", "the database was saved again since: common events start afresh");
    report.Files.push_back(std::move(saveReport));
  }
}

// Loads the database, the tree, the maps and the saves in that order, because later checks look
// things up in what came earlier. A file that fails leaves its pointer in the context null, which
// turns off the checks that need it while the others go on.
Report Check(const fs::path& dir, const CheckOptions& options) {
  Report report;
  report.Game = dir.string();
  CheckContext ctx;
  ctx.HighestPictureId = &report.HighestPictureId;

  auto db = std::make_unique<Database>();
  FileReport dbReport;
  dbReport.File = kDatabaseFileName;
  dbReport.Kind = "database";
  // The context gets the database only after a successful parse, so a half-read one is not used
  // for lookups.
  if (LoadInto(dbReport, dir, [&](const std::string& bytes, const std::string& name) { db->Parse(bytes, name); }))
    ctx.Db = db.get();
  if (ctx.Db) report.EarlierKitNote = EarlierKitNote(*ctx.Db);
  // Resources are looked up as the player looks them up: any letter case, the game's code page,
  // the game folder and then the package folder.
  std::unique_ptr<ResourceLocator> locator;
  // Built from *locator and declared after it, so it is destroyed first.
  std::unique_ptr<ResourceCheck> resources;
  if (ctx.Db) {
    const fs::path package = ResolvePackageFolder(options.PackageDir, dir);
    // A copy of the tree read ahead of its turn, because ChooseCodePages takes it into account. A
    // failure here stays silent: the tree is loaded again below, and that attempt goes into the
    // report.
    MapTree pageTree;
    bool treeRead = false;
    if (std::string treeFile = FindFileNoCase(dir, kMapTreeFileName); !treeFile.empty()) {
      try {
        pageTree.ReadFile(ReadBytes(dir / treeFile, "map tree"), treeFile);
        treeRead = true;
      } catch (const std::exception&) {
      }
    }
    report.CodePage = ChooseCodePages(options.Encoding, *ctx.Db, treeRead ? &pageTree : nullptr, dir, package);
    report.CodePageKnown = true;
    const std::string codePage = report.CodePage.TextPage;
    locator = std::make_unique<ResourceLocator>(dir, package, codePage, report.CodePage.NamePage);
    resources = std::make_unique<ResourceCheck>(*locator, codePage);
  }
  // Has to be the first entry. dbReport is moved from here, and later findings about the database
  // go to report.Files.front().
  report.Files.push_back(std::move(dbReport));

  MapTree tree;
  FileReport treeReport;
  treeReport.File = kMapTreeFileName;
  treeReport.Kind = "map tree";
  if (LoadInto(treeReport, dir, [&](const std::string& bytes, const std::string& name) { tree.ReadFile(bytes, name); }))
    ctx.Tree = &tree;
  // The tree's findings are added before treeReport is moved into the list.
  if (ctx.Tree) CheckTreeReferences(tree, ctx, treeReport);
  if (ctx.Tree && resources) resources->MapTree(tree, ResourceProblems(treeReport));
  report.Files.push_back(std::move(treeReport));
  // Waits until ctx.Tree is set, since common events can contain teleports.
  if (ctx.Db) CheckDatabaseReferences(*ctx.Db, ctx, report.Files.front());
  // Which database records the game reaches depends on its maps, so the database's resources
  // are looked up last.
  std::set<int32_t> tilesetsOnMaps;
  // `resources` exists only if the database loaded, so testing it also covers the use of ctx.Db.
  auto databaseResources = [&] {
    if (resources) resources->Database(*ctx.Db, tilesetsOnMaps, ResourceProblems(report.Files.front()));
  };
  // Without a tree there is no list of maps to go through. The database's resources are still
  // looked up, with no tilesets known from maps, and neither maps nor saves are checked.
  if (!ctx.Tree) {
    databaseResources();
    return report;
  }

  for (const MapInfo& e : tree) {
    // Id 0 is the tree's root; areas live inside their parent's map file.
    if (e.Id < 1 || e.IsArea()) continue;
    FileReport mapReport;
    mapReport.File = MapFileName(e.Id);
    mapReport.Kind = "map";
    MapRecord map;
    if (LoadInto(mapReport, dir, [&](const std::string& bytes, const std::string& name) { map.ReadFile(bytes, name); })) {
      CheckMapReferences(map, ctx, mapReport);
      // Collected from maps that parsed; the database's resource check takes the set to tell which
      // tilesets the game's maps use.
      tilesetsOnMaps.insert(map.ChipSetId);
      if (resources) resources->Map(map, ResourceProblems(mapReport));
    }
    report.Files.push_back(std::move(mapReport));
  }
  // Must follow the loop: before it the set of tilesets would be incomplete.
  databaseResources();
  CheckSaves(dir, ctx.Db, report);
  return report;
}

// ---- Output --------------------------------------------------------------------------------
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length of the sequence: 0xE3 shifted right by 4
    // is 14, so three bytes. A byte such as 0x82, which can only continue a sequence, matches no
    // case and gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is compared with what is left of the string before the following bytes are read.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Messages carry paths (UTF-8 here) and names from the game's data (its code page, Shift-JIS
// unless it says otherwise); either way the report is UTF-8.
std::string Shown(const std::string& raw) {
  // Static, so the codec is built once and not for each string.
  static const TextCodec codec;
  return IsUtf8(raw) ? raw : codec.ToUtf8(raw);
}

// Returns the string with its quotes, so the callers print it with a bare %s. Text outside ASCII
// goes out as UTF-8 without escapes.
std::string Json(const std::string& s) {
  std::string out = "\"";
  // As unsigned char, bytes from 0x80 up stay above 0x20 and are not mistaken for control
  // characters.
  for (unsigned char c : Shown(s)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Missing resources are grouped by name: one game names the same file from hundreds of places.
struct ResourceGroup {
  std::string Name;  // kind folder / name
  bool Used = false;
  // Counts all places, while Places stops at three; the difference tells PrintResourceGroups to
  // add ", ...".
  size_t Count = 0;
  std::vector<std::string> Places;  // the first few
};

std::vector<ResourceGroup> GroupResources(const Report& r) {
  constexpr size_t kPlacesShown = 3;
  std::vector<ResourceGroup> groups;
  std::map<std::string, size_t> index;
  for (const FileReport& f : r.Files)
    for (const Problem& p : f.Problems) {
      if (p.Kind != "resource") continue;
      // Maps a name to its position in `groups`. For a new name, groups.size() is the position the
      // push_back below will fill; for a known one, emplace keeps the old position.
      auto [it, fresh] = index.emplace(p.Resource, groups.size());
      if (fresh) groups.push_back({p.Resource, false, 0, {}});
      ResourceGroup& g = groups[it->second];
      // One place where the game uses the file is enough to list the whole group as used.
      g.Used = g.Used || p.Used;
      ++g.Count;
      if (g.Places.size() < kPlacesShown) g.Places.push_back(f.File + (p.Where.empty() ? "" : " " + p.Where));
    }
  // Sorting moves the groups, after which the positions in `index` no longer hold; it has to come
  // after the last lookup.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ResourceGroup& a, const ResourceGroup& b) { return a.Name < b.Name; });
  return groups;
}

void PrintResourceGroups(const std::vector<ResourceGroup>& groups, bool used, const char* title) {
  // PrintText calls this once for each value of `used`; a title with no groups under it is not
  // printed.
  const size_t n = std::count_if(groups.begin(), groups.end(), [&](const ResourceGroup& g) { return g.Used == used; });
  if (n == 0) return;
  std::printf("%s (%zu):\n", title, n);
  for (const ResourceGroup& g : groups) {
    if (g.Used != used) continue;
    std::string places;
    for (const std::string& p : g.Places) places += (places.empty() ? "" : ", ") + p;
    if (g.Count > g.Places.size()) places += ", ...";
    std::printf("  %s: named in %zu place%s (%s)\n", Shown(g.Name).c_str(), g.Count, g.Count == 1 ? "" : "s",
                Shown(places).c_str());
  }
}

void PrintText(const Report& r) {
  size_t failed = 0, problems = 0;
  for (const FileReport& f : r.Files) {
    if (!f.Parsed) ++failed;
    std::printf("%s: %s\n", f.File.c_str(), f.Parsed ? "ok" : "FAILED");
    for (const Problem& p : f.Problems) {
      // Resources are left out of `problems` as well, because the last line counts them by group.
      if (p.Kind == "resource") continue;  // grouped below
      ++problems;
      std::printf("  %s: %s%s%s\n", p.Kind.c_str(), p.Where.c_str(), p.Where.empty() ? "" : ": ",
                  Shown(p.Message).c_str());
    }
  }
  const std::vector<ResourceGroup> groups = GroupResources(r);
  PrintResourceGroups(groups, true, "missing resources used by the game");
  PrintResourceGroups(groups, false, "missing resources named in the database only");
  const auto unhandled = r.Unhandled();
  if (!unhandled.empty()) {
    std::printf("event commands the player does not carry out yet:");
    for (const auto& [code, uses] : unhandled)
      std::printf(" %d (%lld %s)", code, static_cast<long long>(uses), uses == 1 ? "use" : "uses");
    std::printf("\n");
  }
  // Without a loaded database no code page was chosen, and nothing is said about one.
  if (r.CodePageKnown) {
    std::printf("text code page: %s\n", r.CodePage.Describe().c_str());
    if (r.CodePage.ThinMargin)
      std::printf("  warning: %s reads nearly as well; if the text looks wrong, try --encoding %s\n",
                  r.CodePage.RunnerUp.c_str(), r.CodePage.RunnerUp.c_str());
  }
  if (!r.EarlierKitNote.empty()) std::printf("note: %s\n", r.EarlierKitNote.c_str());
  std::printf("highest picture id: %d\n", r.HighestPictureId);
  // The summary stays the last line.
  const size_t used = std::count_if(groups.begin(), groups.end(), [](const ResourceGroup& g) { return g.Used; });
  std::printf("%zu files checked, %zu failed, %zu problems, %zu missing resources used by the game, %zu named in the "
              "database only\n",
              r.Files.size(), failed, problems, used, groups.size() - used);
}

// Writes one object. Unlike the text report it does not group resources: each place that names a
// missing file is a problem of its own. The "code_page" key is absent when the database did not
// load.
void PrintJson(const Report& r) {
  std::printf("{\"game\": %s, \"ok\": %s, ", Json(r.Game).c_str(), r.AllParsed() ? "true" : "false");
  std::printf("\"highest_picture_id\": %d, ", r.HighestPictureId);
  std::printf("\"earlier_kit_database\": %s, ", r.EarlierKitNote.empty() ? "false" : "true");
  if (r.CodePageKnown)
    std::printf("\"code_page\": {\"text\": %s, \"names\": %s, \"runner_up\": %s, \"confidence\": %.2f, \"thin\": %s}, ",
                Json(r.CodePage.TextPage).c_str(), Json(r.CodePage.NamePage).c_str(), Json(r.CodePage.RunnerUp).c_str(),
                r.CodePage.Confidence, r.CodePage.ThinMargin ? "true" : "false");
  std::printf("\"files\": [");
  // The comma goes before each element but the first, so none trails after the last one.
  for (size_t i = 0; i < r.Files.size(); ++i) {
    const FileReport& f = r.Files[i];
    std::printf("%s\n  {\"file\": %s, \"kind\": %s, \"parsed\": %s, \"problems\": [", i ? "," : "", Json(f.File).c_str(),
                Json(f.Kind).c_str(), f.Parsed ? "true" : "false");
    for (size_t j = 0; j < f.Problems.size(); ++j) {
      const Problem& p = f.Problems[j];
      std::printf("%s{\"kind\": %s, \"where\": %s, \"message\": %s", j ? ", " : "", Json(p.Kind).c_str(),
                  Json(p.Where).c_str(), Json(p.Message).c_str());
      if (p.Kind == "resource")
        std::printf(", \"resource\": %s, \"used\": %s", Json(p.Resource).c_str(), p.Used ? "true" : "false");
      std::printf("}");
    }
    std::printf("]}");
  }
  std::printf("\n], \"unsupported_commands\": [");
  // A map has no index to test, so a flag does the same work here.
  bool first = true;
  for (const auto& [code, uses] : r.Unhandled()) {
    std::printf("%s{\"code\": %d, \"uses\": %lld}", first ? "" : ", ", code, static_cast<long long>(uses));
    first = false;
  }
  std::printf("]}\n");
}

// Bad arguments leave as a UsageError before a file is read. Check then gathers the whole report,
// and one of the two printers writes it to stdout.
int RunCheck(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const bool json = TakeFlag(args, "--json");
  CheckOptions options;
  options.PackageDir = TakeOption(args, "--package");
  options.Encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 1) throw UsageError("usage: veskan-tool check GAME_DIR [--json] [--package DIR] [--encoding CP]");
  const fs::path dir(args[0]);
  if (!fs::is_directory(dir)) throw UsageError(args[0] + ": not a folder");
  Log::SetQuiet(true);  // what the lookups would warn about is in the report
  const Report report = Check(dir, options);
  Log::SetQuiet(false);
  if (json)
    PrintJson(report);
  else
    PrintText(report);
  // Only files that fail to load give status 1; missing references and resources, warnings and
  // notes leave it at 0.
  return report.AllParsed() ? 0 : 1;
}

constexpr const char* kCheckHelp = R"(Reads every data file of a game folder as the player would and reports,
file by file, what failed to parse and where, records that name records
which are not there, and resources (pictures, music, sounds) found in
neither the game nor the resource package. It also says which text code
page was chosen, the runner-up and how sure the choice is. The exit status
is 1 when a data file does not parse.

options:
  --json           the report as one JSON object
  --package DIR    the resource package folder (default: as the player finds it)
  --encoding CP    the game's code page instead of the detected one

example:
  veskan-tool check ~/games/Lantern --package ~/rpg-package
)";

const ToolCommand kCheck{"check", "GAME_DIR [--json] [--package DIR] [--encoding CP]   parse every data file, report problems and missing resources", RunCheck, kCheckHelp};

}  // namespace
}  // namespace veskan::tool
