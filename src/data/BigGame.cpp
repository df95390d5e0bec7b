/*
 * Builds the larger game in a fixed order: copy the source folder, replace the copy's database
 * with an enlarged one, write the repeated maps, then save the map tree once the new maps are in
 * it. Data is read from the source and written to the target. A failure part way throws and leaves
 * what was already written, and a later run refuses that existing folder.
 */
#include "data/BigGame.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/DataFile.h"
#include "base/Errors.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace fs = std::filesystem;
namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw GameError(path.string() + ": cannot write the file");
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameError(path.string() + ": cannot read the file");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Like the dialogue of a real game: a speaker's lines and a choice of replies, in Shift-JIS.
void FillCommonEvent(CommonEventRecord& event, int32_t id) {
  event.Name = "Talk " + std::to_string(id);
  event.Trigger = CommonEventRecord::kTriggerCall;
  event.Commands.Clear();
  // Each pass appends three commands, so an event ends with 40 x 3 + 1 = 121, counting the closing
  // one.
  for (int line = 0; line < 40; ++line) {
    event.Commands.Append(
        {10110, 0, "\x82\xa0\x82\xa2 line " + std::to_string(line) + " of the village elder's tale", {}});
    event.Commands.Append({20110, 0, "and so the story goes on", {}});
    event.Commands.Append({10220, 0, "", {0, 1, 0, 0, 1, static_cast<int32_t>(line)}});
  }
  event.Commands.Append({0, 0, "", {}});
}

}  // namespace

std::string EnlargeDatabase(Database& database, std::size_t bytes) {
  std::string file = database.Serialize();
  int32_t id = static_cast<int32_t>(database.CommonEvents.Count());
  // Each round adds a measured batch, so the file is written only a few dozen times.
  while (file.size() < bytes) {
    const std::size_t before = file.size();
    for (int i = 0; i < 50; ++i) {
      ++id;
      FillCommonEvent(database.CommonEvents.FindOrCreate(id), id);
    }
    file = database.Serialize();
    // Stops when a batch adds no bytes, since the loop would otherwise never reach the requested
    // size.
    if (file.size() <= before) break;
  }
  return file;
}

void WriteBigGame(const std::string& source, const std::string& target, const BigGameOptions& options) {
  const fs::path from(source), to(target);
  std::error_code error;
  if (fs::exists(to)) throw GameError(target + ": already exists");
  fs::copy(from, to, fs::copy_options::recursive, error);
  if (error) throw GameError(target + ": cannot copy the game (" + error.message() + ")");

  Database database;
  database.Parse(ReadBytes(from / kDatabaseFileName), kDatabaseFileName);
  WriteBytes(to / kDatabaseFileName, EnlargeDatabase(database, options.DatabaseBytes));

  MapTree tree;
  tree.ReadFile(ReadBytes(from / "VESKAN.lmt"), "VESKAN.lmt");
  std::vector<std::string> maps;
  // Keeps the bytes of at most 64 maps, in ascending id order and skipping numbers without a file.
  for (int32_t id = 1; id <= 9999 && maps.size() < 64; ++id)
    if (fs::exists(from / MapFileName(id))) maps.push_back(ReadBytes(from / MapFileName(id)));
  if (maps.empty()) throw GameError(source + ": the game has no map to repeat");
  const int32_t first = static_cast<int32_t>(maps.size()) + 1;
  for (int32_t id = first; id <= options.Maps; ++id) {
    // Cycles through the collected maps: with 3 of them, first is 4, so ids 4, 5 and 6 repeat
    // maps[0], maps[1] and maps[2], and id 7 starts again at maps[0].
    WriteBytes(to / MapFileName(id), maps[static_cast<std::size_t>(id - first) % maps.size()]);
    // An id already in the tree keeps its entry and its place; adding it to TreeOrder again would
    // list it twice.
    if (tree.FindById(id)) continue;
    MapInfo& entry = tree.FindOrCreate(id);
    entry.Name = "Copy " + std::to_string(id);
    entry.ParentId = 0;
    tree.TreeOrder.push_back(id);
  }
  WriteBytes(to / "VESKAN.lmt", tree.WriteFile());
}

}  // namespace veskan
