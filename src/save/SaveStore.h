#pragma once
// Where the save slots live and how one is written: the game folder when it can be written,
// else the user's data folder for the game; both are read, the newer file of a slot wins. A slot
// is replaced only by a complete, flushed file, so that a failed or interrupted save leaves the
// old one.
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace veskan {

// How a write handed to the worker ended.
struct SaveWriteResult {
  int Slot = 0;
  std::string Path;   // the file written, when it was
  std::string Error;  // the message naming the file and the fault, when it was not
  bool Ok() const { return Error.empty(); }
};

class SaveStore {
 public:
  SaveStore(std::string gameFolder, std::string gameFolderName);
  // A write still going is finished first: the program never ends in the middle of a save.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // "$XDG_DATA_HOME/veskan/<game folder name>/" (~/.local/share without the variable).
  std::string UserFolder() const;
  // Where a save is written now.
  std::string WriteFolder() const;
  // The slot's file in either folder, in any letter case; the newer when both have one.
  std::optional<std::string> FindSlot(int slot) const;
  // The whole file of the slot, or nothing when there is none or it cannot be read.
  std::optional<std::string> ReadSlot(int slot) const;
  // Writes the slot atomically (the name an existing file there spells is kept). GameError
  // naming the file on any fault; the old save is then untouched.
  std::string WriteSlot(int slot, std::string_view bytes) const;

  // The same write on a worker, so that the frame never waits for the disk. One write at a
  // time: a write started while another goes on waits for it.
  void StartWrite(int slot, std::string bytes);
  bool Writing() const { return pending_.valid(); }
  // Writes started so far: --stats names the frames that saved.
  uint64_t WritesStarted() const { return writesStarted_; }
  // The result once the write has ended (taken once), nothing while it goes on or when none.
  std::optional<SaveWriteResult> FinishedWrite();
  // Waits for the write going on; nothing when there was none.
  std::optional<SaveWriteResult> WaitForWrite();
  // Runs that must repeat frame for frame (headless ones, tests) take a write's result on the
  // first look after it started, however long the disk takes: FinishedWrite waits then. The
  // player turns this off, so that its frames never wait for the disk. VESKAN_BACKGROUND_SAVES
  // in the environment keeps it off, for timing a headless run as the player plays.
  void SetResultsWaitedFor(bool waited);

 private:
  SaveWriteResult Collect();

  std::string gameFolder_;
  std::string gameFolderName_;
  bool resultsWaitedFor_ = true;
  uint64_t writesStarted_ = 0;
  int pendingSlot_ = 0;
  std::future<std::string> pending_;  // the written path, or the write's GameError
};

// In `folder`, a file named `name` in any letter case; the exact spelling first.
std::optional<std::string> FindFileAnyCase(const std::string& folder, const std::string& name);
// Writes `path` through "<path>.tmp": every write and the close checked, flushed to the disk,
// then renamed over `path`. On any fault the temporary file is removed and GameError raised.
// A temporary file of the same name in another letter case, left by a killed write, is removed.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace veskan
