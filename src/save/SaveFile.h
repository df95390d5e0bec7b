#pragma once
// The save file: a header for the save list, then one block per runtime state object in a fixed
// order. SaveFile reads and writes the running game's objects; the rules of what a save may
// take back (a map or database edited since) are applied while reading.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

struct GameContext;
class Party;

inline constexpr int kSaveSlotCount = 15;
inline constexpr const char* kSaveFileHeader = "LcfSaveData";
inline constexpr uint32_t kFirstSaveBlock = 100;
inline constexpr uint32_t kLastSaveBlock = 114;

// "Save01.lsd" .. "Save15.lsd".
std::string SaveFileName(int slot);
// The local date and time as a day count with fraction, day 0 being 30 December 1899.
double LocalOleDateNow();

// Block 100: what the save list shows of a slot.
class SaveHeader : public CatalogBaseItem {
 public:
  static constexpr int kFaces = 4;
  double SaveTimeStamp = 0;
  std::string LeaderName;  // raw game text
  int32_t LeaderLevel = 0;
  int32_t LeaderHp = 0;
  std::array<std::string, kFaces> FaceNames;
  std::array<int32_t, kFaces> FaceIndexes{};

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // Reset, the time stamp, then the leader and the faces of the party's members.
  void Fill(const Party& party, double timeStamp);
  bool HasGame() const { return SaveTimeStamp > 0; }
  std::string FaceName(int slot) const;
  int32_t FaceIndex(int slot) const;
};

class SaveFile {
 public:
  explicit SaveFile(GameContext& game);
  ~SaveFile();

  SaveHeader Header;

  // New game and return to the title: the blocks this object keeps go back to their defaults.
  void Reset();
  // The whole file for the game as it is now; the header is filled and the party takes the
  // map's and the database's save counters first.
  std::string Encode(double timeStamp);
  // Checks the file, then resets the game and reads it. Any fault is a ReadError naming
  // `fileName`; a damaged file (a block missing, cut or out of order, a record that does not
  // read) is found by the check and leaves the game as it was.
  void Parse(std::string_view bytes, const std::string& fileName);
  // Reads only block 100. False for anything that is not a readable save; never raises.
  static bool ParseHeader(std::string_view bytes, const std::string& fileName, SaveHeader& header);

  // What the last Parse passed over, for the log and the tools.
  struct LoadNotes {
    bool MapEventsTaken = true;     // the map was not edited since the save
    bool CommonEventsTaken = true;  // the database was not edited since the save
  };
  const LoadNotes& Notes() const { return notes_; }

 private:
  void ResetGame();
  void ReadBlock(uint32_t id, std::string_view payload, const std::string& fileName, uint64_t offset);
  std::string EncodeBlock(uint32_t id);

  GameContext& game_;
  // The panorama's block, which has no chunks of its own: its bytes as read, else the defaults.
  std::map<uint32_t, std::string> kept_;
  // Blocks of later runtimes, each after the known block it followed (0: before the first).
  std::vector<std::pair<uint32_t, std::pair<uint32_t, std::string>>> extra_;
  LoadNotes notes_;
  bool panoramaPending_ = false;
  bool mapMatches_ = true;
  bool databaseMatches_ = true;
};

}  // namespace veskan
