#pragma once
// Finding the game folder and its ini file.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace veskan {

// True when `dir` holds a database file ("VESKAN.ldb", in any letter case).
bool IsGameFolder(const std::string& dir);
// --game, else the current folder if it holds a game, else the demo game (in the build tree when
// run from there, else where it was installed). Throws UsageError when none is usable. The
// result ends in '/'.
std::string ResolveGameFolder(const PlayerOptions& options);
// Where the demo game may be, in order, for the program at path `program` (empty: unknown).
std::vector<std::string> DemoFolderCandidates(const std::string& program);
// The last component of the folder path.
std::string GameFolderNameOf(const std::string& folderPath);
// "GameTitle" of section "VESKAN" of the game's "VESKAN.ini" (raw bytes), "Untitled" by default.
std::string ReadGameTitle(const std::string& folderPath);

}  // namespace veskan
