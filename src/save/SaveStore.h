#pragma once
// Where the save slots live and how one is written: the game folder when it can be written,
// else the user's data folder for the game; both are read, the newer file of a slot wins. A slot
// is replaced only by a complete, flushed file, so that a failed or interrupted save leaves the
// old one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veskan {

class SaveStore {
 public:
  SaveStore(std::string gameFolder, std::string gameFolderName);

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

 private:
  std::string gameFolder_;
  std::string gameFolderName_;
};

// In `folder`, a file named `name` in any letter case; the exact spelling first.
std::optional<std::string> FindFileAnyCase(const std::string& folder, const std::string& name);
// Writes `path` through "<path>.tmp": every write and the close checked, flushed to the disk,
// then renamed over `path`. On any fault the temporary file is removed and GameError raised.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace veskan
