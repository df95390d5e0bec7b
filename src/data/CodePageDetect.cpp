/*
 * Settles the code pages for a game's text and file names. ChooseCodePages asks the explicit
 * settings in order and stops at the first usable one; failing those, GatherGameText draws a
 * bounded sample from the database, map tree and map files, and DetectCodePages ranks the pages on
 * it. Resource names found on disk can then overrule the ranking for names, and sometimes for
 * text. The sample holds only strings with a byte of 0x80 or more, so an empty sample means there
 * is nothing to detect from.
 */
#include "data/CodePageDetect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "base/CodePageScore.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Catalog.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/PageRanking.h"
#include "data/ResourceLocator.h"
#include "platform/GameFileSystem.h"
#include "platform/IniFile.h"
#include "platform/SettingTable.h"

namespace veskan {
namespace fs = std::filesystem;
namespace {

// Bounds of the sample: plenty to tell pages apart, small enough to read at every start.
constexpr size_t kTextBudget = 48 * 1024;      // bytes of text per source
constexpr size_t kRecordsPerList = 1000;       // records visited in one database table
// GatherGameText stops at whichever comes first: this many maps, the byte budget below, or enough
// event text.
constexpr size_t kMapsSampled = 24;            // maps read, spread over the tree
constexpr size_t kMapBytesBudget = 3u << 20;   // bytes of map files read in all
// One cap shared by all the kinds, so names offered earlier take the places first.
constexpr size_t kMaxNamesWitnessed = 48;

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and fail the
// comparison.
bool HasHighByte(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Walks the record depth first through its own field descriptions, so a newly bound string field
// is sampled with no change here. The limit is tested against the shared output, so it holds for
// the whole walk and not per record.
void Collect(const CatalogBaseItem& record, std::vector<std::string>& out, size_t limit, int depth) {
  // Records nest a few levels at most; the bound only guards against a cycle of references.
  if (depth > 16) return;
  for (uint32_t id : record.BoundIds()) {
    if (out.size() >= limit) return;
    CatalogVarData d;
    if (!record.Describe(id, d)) continue;
    switch (d.Kind) {
      case BindKind::BindString:
        if (HasHighByte(d.StringTarget())) out.push_back(d.StringTarget());
        break;
      case BindKind::BindRecord:
        Collect(d.RecordTarget(), out, limit, depth + 1);
        break;
      case BindKind::BindList: {
        // A long table is visited evenly, every k-th record, to keep the walk short.
        const CatalogBase& list = d.ListTarget();
        // The division rounds down: 2500 records give step 2 and 1250 visits, and a table of fewer
        // than 2000 is walked whole. The max keeps the step from being 0, which would loop
        // forever.
        const size_t step = std::max<size_t>(1, list.Count() / kRecordsPerList);
        for (size_t i = 0; i < list.Count() && out.size() < limit; i += step)
          Collect(*list.BaseItemAt(static_cast<int64_t>(i)), out, limit, depth + 1);
        break;
      }
      default: break;
    }
  }
}

// Keeps every k-th string so that the kept ones fit `budget` bytes and come from all over.
// Views: a large game's command texts are many megabytes, of which a few dozen kilobytes are
// kept, and only those are copied.
void AppendEvenly(std::vector<std::string>& out, const std::vector<std::string_view>& from, size_t budget) {
  size_t total = 0;
  for (std::string_view s : from) total += s.size();
  // Rounds up: 100000 bytes against 49152 give step 3, so every third string is kept. The step
  // counts strings and not bytes, so the kept size only comes near the budget when lengths vary.
  const size_t step = total <= budget ? 1 : (total + budget - 1) / budget;
  for (size_t i = 0; i < from.size(); i += step) out.emplace_back(from[i]);
}

void AppendEvenly(std::vector<std::string>& out, const std::vector<std::string>& from, size_t budget) {
  AppendEvenly(out, std::vector<std::string_view>(from.begin(), from.end()), budget);
}

// The kind is part of the key, so one name used in two folders counts as two witnesses, while a
// repeat in the same folder counts once.
void AddName(GameTextSample& sample, std::set<std::pair<std::string, std::string>>& seen, std::string_view kind,
             const std::string& name) {
  if (!HasHighByte(name) || sample.ResourceNames.size() >= kMaxNamesWitnessed) return;
  auto key = std::make_pair(std::string(kind), name);
  if (seen.insert(key).second) sample.ResourceNames.push_back(std::move(key));
}

// The element type is the caller's choice: views for common events, which live in the database
// throughout, and copies for map events, whose MapRecord is gone before the texts are used.
template <typename TText>
void CommandTexts(const EventCommandList& commands, std::vector<TText>& out) {
  for (const EventCommand& line : commands)
    if (HasHighByte(line.Text)) out.emplace_back(line.Text);
}

// Returns an empty string for a file that is missing, empty, larger than the limit or cut short
// while reading, so the caller has one case to test. A file over the limit is skipped whole, never
// truncated.
std::string ReadFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (!in) return bytes;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<size_t>(size) > limit) return bytes;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), size);
  if (!in) bytes.clear();
  return bytes;
}

// A trailing slash leaves the normalized path with an empty filename, hence the step to the
// parent. Resolving the path then turns a folder given as "." into its real name; if that fails,
// the name as given is used.
std::string GameFolderName(const fs::path& gameFolder) {
  fs::path p = gameFolder.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  std::error_code ec;
  fs::path real = fs::canonical(p, ec);
  return (ec ? p : real).filename().string();
}

// A file that cannot be opened gives an empty string.
std::string ReadSmall(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

std::vector<std::string> CollectTextStrings(const CatalogBaseItem& record, size_t limit) {
  std::vector<std::string> out;
  Collect(record, out, limit, 0);
  return out;
}

GameTextSample GatherGameText(const Database& db, const MapTree* tree, const fs::path& gameFolder) {
  GameTextSample sample;
  // Shared by all the AddName calls below, so duplicates are caught across the database, the tree
  // and the maps.
  std::set<std::pair<std::string, std::string>> seen;
  const std::vector<std::string> strings = CollectTextStrings(db);
  AppendEvenly(sample.Texts, strings, kTextBudget);
  std::vector<std::string_view> commonEvents;
  for (const CommonEventRecord& event : db.CommonEvents) CommandTexts(event.Commands, commonEvents);
  AppendEvenly(sample.EventTexts, commonEvents, kTextBudget);

  AddName(sample, seen, kTitleFolder, db.System.TitlePicture);
  AddName(sample, seen, kSystemFolder, db.System.WindowSkin);
  AddName(sample, seen, kSystem2Folder, db.System.SystemGraphic2);
  AddName(sample, seen, kGameOverFolder, db.System.GameOverPicture);
  AddName(sample, seen, kFrameFolder, db.System.FramePicture);
  // Unlike the stepped walk in Collect, this takes the first 1000 tilesets and then stops; heroes
  // are treated the same way.
  size_t visited = 0;
  for (const ChipSetRecord& tileset : db.Tilesets) {
    if (++visited > kRecordsPerList) break;
    AddName(sample, seen, kChipSetFolder, tileset.Graphic);
  }
  visited = 0;
  for (const HeroRecord& hero : db.Heroes) {
    if (++visited > kRecordsPerList) break;
    AddName(sample, seen, kCharSetFolder, hero.CharSet);
    AddName(sample, seen, kFaceSetFolder, hero.FaceSet);
  }
  // Without a tree there are no map ids to look up, so the database alone makes the sample.
  if (!tree) return sample;

  std::vector<std::string> names;
  std::vector<int32_t> maps;
  for (const MapInfo& entry : *tree) {
    if (HasHighByte(entry.Name)) names.push_back(entry.Name);
    AddName(sample, seen, kBackdropFolder, entry.BackgroundName);
    // Areas and ids below 1 are left out of the maps to be read, though their names and backdrops
    // still count.
    if (entry.Id >= 1 && !entry.IsArea()) maps.push_back(entry.Id);
  }
  AppendEvenly(sample.Texts, names, kTextBudget);

  // Maps spread evenly over the ids: a game's first maps are often its makers' tests.
  std::sort(maps.begin(), maps.end());
  platform::GameFileSystem files(gameFolder);
  std::vector<std::string> events;
  size_t bytesRead = 0, textBytes = 0;
  const size_t count = std::min(maps.size(), kMapsSampled);
  for (size_t k = 0; k < count && bytesRead < kMapBytesBudget && textBytes < kTextBudget; ++k) {
    // Takes the middle of each of `count` equal stretches. With 100 maps and count 24 the indexes
    // run 2, 6, 10 and so on up to 97; with 24 maps or fewer each map is picked once. A count of 0
    // never enters the loop, so there is no division by zero.
    const int32_t id = maps[(k * maps.size() + maps.size() / 2) / count];
    platform::LookupResult found = files.FindFile(MapFileName(id));
    if (!found.Found()) continue;
    // Passing what is left of the budget keeps the total within it; a map too big for the rest is
    // passed over and a later, smaller one may still fit.
    std::string bytes = ReadFile(found.path, kMapBytesBudget - bytesRead);
    if (bytes.empty()) continue;
    // Counted before parsing, so a map that fails to parse uses up budget too.
    bytesRead += bytes.size();
    MapRecord map;
    try {
      map.ReadFile(bytes, found.path);
    } catch (const std::exception&) {
      continue;  // the check reports broken maps; detection reads the others
    }
    ++sample.MapsRead;
    AddName(sample, seen, kPanoramaFolder, map.PanoramaName);
    const size_t before = events.size();
    for (const EventRecord& event : map.Events)
      for (const EventPageRecord& page : event.Pages) {
        CommandTexts(page.Commands, events);
        AddName(sample, seen, kCharSetFolder, page.SpriteName);
      }
    // Adds only the strings this map contributed. Once 48 KB are reached the loop reads no more
    // maps.
    for (size_t i = before; i < events.size(); ++i) textBytes += events[i].size();
  }
  // The last map may have overshot the budget, so the texts are thinned once more.
  AppendEvenly(sample.EventTexts, events, kTextBudget);
  return sample;
}

// The name page is shown only when it differs, as in "CP1252, file names CP932 (detected)";
// confidence is shown only beside a runner-up.
std::string CodePageChoice::Describe() const {
  std::string line = TextPage;
  if (NamePage != TextPage) line += ", file names " + NamePage;
  line += " (" + Source;
  if (!RunnerUp.empty()) {
    char confidence[32];
    std::snprintf(confidence, sizeof confidence, "%.2f", Confidence);
    line += "; runner-up " + RunnerUp + ", confidence " + confidence;
  }
  return line + ")";
}

CodePageChoice DetectCodePages(const GameTextSample& sample, const fs::path& gameFolder, const fs::path& packageFolder) {
  CodePageChoice choice;
  // With no evidence the struct's defaults stand: CP932 for both pages, confidence 1.
  if (sample.Texts.empty() && sample.EventTexts.empty() && sample.ResourceNames.empty()) {
    choice.Source = "no non-ASCII text";
    return choice;
  }
  choice.Source = "detected";
  const PageRanking ranking(sample);
  std::string text = ranking.Best(), names = text;

  // The second witness: the resource names the data uses, looked up under the likely pages.
  if (!sample.ResourceNames.empty()) {
    std::vector<std::string> tried;
    for (size_t i = 0; i < ranking.Order.size() && tried.size() < 5; ++i) tried.push_back(ranking.Order[i]);
    // CP932 is tried even when it ranks low, so up to six pages are tested.
    if (std::find(tried.begin(), tried.end(), "CP932") == tried.end()) tried.push_back("CP932");
    std::vector<size_t> found(tried.size());
    for (size_t i = 0; i < tried.size(); ++i) {
      ResourceLocator locator(gameFolder, packageFolder, tried[i]);
      for (const auto& [kind, raw] : sample.ResourceNames)
        found[i] += locator.TryFindResourceFile(raw, kind, ExtensionsOfKind(kind)).has_value();
    }
    // Another page must find strictly more names than the first one tried; a tie changes nothing.
    // Among equals the earliest in the list wins.
    const size_t most = *std::max_element(found.begin(), found.end());
    if (found[0] < most) {
      size_t witness = 0;
      while (found[witness] < most) ++witness;
      names = tried[witness];
      // The allowance is a quarter of the best score, but at least 4. With a best of 40 it is 10:
      // a witness at 32 takes the text along, one at 20 gets only the names. When the ranking is
      // silent the text follows regardless of scores.
      const double best = ranking.Decisive(text), other = ranking.Decisive(names);
      // Text that reads nearly as well in the witness's page goes with it; text that plainly
      // reads in another page keeps that one, and only the names take the witness's.
      if (ranking.Silent() || best - other <= std::max(4.0, 0.25 * std::fabs(best))) text = names;
    }
  }
  choice.TextPage = text;
  choice.NamePage = names;

  std::vector<std::string> all = sample.Texts;
  all.insert(all.end(), sample.EventTexts.begin(), sample.EventTexts.end());
  // The runner-up is the first page in rank order that reads this sample differently; pages that
  // read it alike would make the choice look doubtful for no reason. If there is none, confidence
  // stays 1.
  for (const std::string& page : ranking.Order) {
    if (page == text || ReadAlike(page, text, all)) continue;
    choice.RunnerUp = page;
    const double best = ranking.Decisive(text), margin = best - ranking.Decisive(page);
    // A best of 40 against 30 gives 0.25, which stands unless the agreement is lower. The divisor
    // is at least 1 so that tiny scores don't inflate the ratio. The margin can be negative when
    // the names on disk moved the text off a better scoring page; the clamp then gives 0.
    const double byMargin = margin / std::max(std::fabs(best), 1.0);
    choice.Confidence = std::clamp(std::min(byMargin, ranking.Agreement(text, page)), 0.0, 1.0);
    choice.ThinMargin = choice.Confidence < 0.15 || margin < 3;
    break;
  }
  return choice;
}

CodePageChoice ChooseCodePages(const std::string& optionValue, const Database& db, const MapTree* tree,
                                const fs::path& gameFolder, const fs::path& packageFolder) {
  // A stated page serves text and names alike, with full confidence and no runner-up.
  auto told = [](std::string page, std::string source) {
    CodePageChoice choice;
    choice.TextPage = choice.NamePage = std::move(page);
    choice.Source = std::move(source);
    return choice;
  };
  // Not caught here, so an unknown page in the option reaches the caller as a UsageError.
  if (!optionValue.empty()) return told(NormalizeCodePageName(optionValue), "--encoding");
  const std::string configPath = platform::ConfigFilePath();
  const platform::IniFile config = platform::IniFile::Load(configPath);
  // The game's own section comes before the general one; a bad value in the first still lets the
  // second be tried.
  for (const std::string& section : {"game:" + GameFolderName(gameFolder), std::string("text")}) {
    const std::string value = platform::SettingTable::Value(config, section, "encoding");
    if (value.empty()) continue;
    try {
      return told(NormalizeCodePageName(value), configPath + " [" + section + "]");
    } catch (const UsageError& e) {
      // A bad value in config.ini is a warning like every other one there: the game starts.
      Log::Warn(configPath + ":" + std::to_string(config.Line(section, "encoding")) + ": [" + section +
                "] encoding: " + e.what() + "; the next choice of code page is used");
    }
  }
  if (std::optional<std::string> ini = ResourceLocator(gameFolder, {}).FindGameFile("VESKAN.ini")) {
    // Lenient parsing, and only UsageError is caught below: a bad name in the game's file ends in
    // detection.
    std::optional<std::string> value = platform::IniFile::ParseLenient(ReadSmall(*ini)).Get("VESKAN", "Encoding");
    if (value && !value->empty()) {
      try {
        return told(NormalizeCodePageName(*value), "VESKAN.ini");
      } catch (const UsageError& e) {
        Log::Warn(std::string("VESKAN.ini: ") + e.what() + "; the code page is detected instead");
      }
    }
  }
  // Reached only when no setting decided, so the maps are not read otherwise.
  return DetectCodePages(GatherGameText(db, tree, gameFolder), gameFolder, packageFolder);
}

}  // namespace veskan
