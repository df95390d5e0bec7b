// Translation files: any bytes either read as a PO file or raise an error naming it; what reads
// applies to a game's text, merges with itself and is written back, never crashing.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/PoFile.h"
#include "data/Translation.h"
#include "data/TranslationApplier.h"
#include "data/TranslationTemplate.h"

using namespace veskan;

namespace {

// The library reads files: one file of this process, written anew for each input.
std::string InputPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("veskan-fuzz-po-" + std::to_string(getpid()) + ".po"))
          .string();
  return path;
}

void FillMap(MapRecord& map) {
  EventCommandList& list = map.Events.FindOrCreate(1).Pages.FindOrCreate(1).Commands;
  list.Clear();
  for (EventCommand c : std::vector<EventCommand>{{10110, 0, "Hello", {}},
                                                  {20110, 0, "there", {}},
                                                  {10140, 0, "", {1}},
                                                  {20140, 0, "Yes", {0}},
                                                  {10610, 0, "Hero", {1}},
                                                  {0, 0, "", {}}})
    list.Append(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetQuiet(true);
  std::ofstream(InputPath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), size);
  PoFile po;
  try {
    po = PoFile::Read(InputPath());
  } catch (const GameError&) {
    return 0;
  }
  Translation t;
  t.Add("Map0001.lmu", po);
  t.Add("VESKAN.ldb", po);
  for (const char* page : {"CP932", "CP1252"}) {
    TranslationApplier applier(t, page);
    MapRecord map;
    FillMap(map);
    applier.ApplyToMap(map, "Map0001.lmu");
    Database db;
    db.Items.FindOrCreate(1).Name = "Potion";
    db.Vocabulary.Texts[114] = "New Game";
    applier.ApplyToDatabase(db);
  }
  for (const PoEntry& e : po.Entries) TranslationTemplate::SameControlCodes(e.Original, e.Translation);
  const PoFile merged = TranslationTemplate::Merge(po, po);
  try {
    merged.Write(InputPath());
  } catch (const GameError&) {
    // The library refuses to write some texts it read (a lone context, say); it says so.
  }
  return 0;
}

std::vector<std::string> VeskanFuzzSeeds() {
  return {
      "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgctxt \"message\"\nmsgid \"Hello\\n\"\n\"there\"\nmsgstr "
      "\"Eins\\nZwei\\nDrei\\nVier\\nF\xC3\xBCnf\"\n\n"
      "msgctxt \"choice\"\nmsgid \"Yes\"\nmsgstr \"Ja \\\\N[1]\"\n",
      "#, fuzzy\nmsgid \"Hero\"\nmsgstr \"Held\"\n\n#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n",
      "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\nmsgid "
      "\"Potion\"\nmsgstr "
      "\"Tr\xE4nk\"\n",
      "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c\"\nmsgstr[1] \"d\"\n",
      "msgid \"unterminated\nmsgstr \"x\n",
  };
}
