#pragma once
// Which code page a game's text and file names are in: said by the user or the game, or told
// from all of its text (database, map tree, event text of an even sample of maps), with the
// files on disk as a second witness.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veskan {

class CatalogBaseItem;
class Database;
class MapTree;

// Every non-ASCII string field of `record` and the records and lists inside it, up to `limit`
// strings (plain ASCII decodes in every code page and tells nothing).
std::vector<std::string> CollectTextStrings(const CatalogBaseItem& record, size_t limit = 50000);

struct GameTextSample {
  // Non-ASCII strings only: the database's and the map tree's, and apart from them the text of
  // event commands (messages, choices, names), which is what the player reads most and what a
  // translation translates first.
  std::vector<std::string> Texts;
  std::vector<std::string> EventTexts;
  // Resource names with non-ASCII bytes the data uses: kind folder, raw name.
  std::vector<std::pair<std::string, std::string>> ResourceNames;
  size_t MapsRead = 0;
};

// The game's text, bounded: a few hundred kilobytes taken evenly from the database, the map
// tree's names and the event commands of maps spread over the whole tree. Map files that do not
// read are passed over. `tree` may be null.
GameTextSample GatherGameText(const Database& db, const MapTree* tree,
                              const std::filesystem::path& gameFolder);

struct CodePageChoice {
  std::string TextPage = "CP932";
  std::string NamePage = "CP932";  // resource names; differs from the text's in some translations
  std::string RunnerUp;            // the next page that reads the text differently; empty if none
  double Confidence = 1;           // 0 (a toss-up) .. 1 (nothing else reads)
  bool ThinMargin = false;         // the runner-up reads nearly as well
  std::string Source;              // "--encoding", a file name, "detected", "no non-ASCII text"
  // One line: "CP1250 (detected; runner-up CP1252, confidence 0.42)".
  std::string Describe() const;
};

// Detection alone: the text's ranking, then the names on disk: a page under which the data's
// resource names are found beats one under which they are not, unless the text plainly reads
// in another page (then names and text keep their own pages). Event text that says enough
// decides over the database's (translated games keep the kit's default terms); the confidence
// is the smaller of the score margin and the share of the text that agrees.
CodePageChoice DetectCodePages(const GameTextSample& sample, const std::filesystem::path& gameFolder,
                               const std::filesystem::path& packageFolder);

// The first of: the --encoding option, "encoding" in section [game:FOLDERNAME] of config.ini,
// "encoding" in its [text], "Encoding" in [VESKAN] of the game's "VESKAN.ini", detection. An
// unknown name from the user is a usage error; from the game's ini it is a warning.
CodePageChoice ChooseCodePages(const std::string& optionValue, const Database& db, const MapTree* tree,
                               const std::filesystem::path& gameFolder,
                               const std::filesystem::path& packageFolder);

}  // namespace veskan
