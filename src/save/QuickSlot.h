#pragma once
// The one quick slot of a game: "Quick.lsd" in the user's data folder for the game, never in the
// game folder, so that the game's own slots and other players of the folder are untouched.
#include <optional>
#include <string>
#include <string_view>

namespace veskan {

class QuickSlot {
 public:
  static constexpr const char* kFileName = "Quick.lsd";

  // `folder`: "$XDG_DATA_HOME/veskan/<game folder name>/".
  explicit QuickSlot(std::string folder) : folder_(std::move(folder)) {}

  std::string Path() const;
  bool Exists() const;
  // The whole file; nothing when there is none. A file that exists but cannot be read is a
  // ReadError naming it.
  std::optional<std::string> Read() const;
  // Replaces the slot only with a complete file flushed to the disk (written beside it, then
  // renamed over it): a failed write leaves the old slot. GameError naming the file on a fault.
  void Write(std::string_view bytes) const;

 private:
  std::string folder_;
};

}  // namespace veskan
