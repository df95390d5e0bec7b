#pragma once
// The names in the folders that saves live in, listed once and listed again only when a
// folder's modification time changes: the save screen asks for fifteen slots in a game folder
// of hundreds of files, and a listing for each cost milliseconds.
#include <optional>
#include <string>

namespace veskan {

class FolderNames {
 public:
  // The regular file in `folder` whose name has the letters of `name` in any case.
  static std::optional<std::string> Find(const std::string& folder, const std::string& name);
  // After our own changes to a folder: its next lookup lists it again, however close in time.
  static void Forget(const std::string& folder);
};

}  // namespace veskan
