#pragma once
// The player's command line: the editor's positional words and our own options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veskan {

struct ScreenshotRequest {
  uint64_t Frame = 0;
  std::string Path;
};

struct SaveRequest {
  uint64_t Frame = 0;
  int Slot = 0;
};

struct RewindRequest {
  uint64_t Frame = 0;
  int Seconds = 0;
};

struct PlayerOptions {
  // The editor's positional words, as given (a missing word is the empty string).
  std::vector<std::string> Positional;
  std::string GameDir;  // empty: the current folder if it holds a game, else the demo
  std::string PackageDir;
  std::string Encoding;
  bool Headless = false;
  std::optional<uint64_t> Frames;
  std::optional<uint32_t> Seed;
  std::string InputFile;
  std::optional<uint32_t> RandomInputSeed;
  bool RandomInputMayQuit = false;  // random input may choose Shutdown or To Title
  std::string RecordInputFile;
  std::vector<ScreenshotRequest> Screenshots;
  std::string FrameHashesFile;
  std::string DumpStateFile;
  std::string AudioLogFile;
  std::string TraceEvents;
  std::string AudioOutFile;
  std::optional<bool> Window;  // --window / --fullscreen; unset: the editor's words decide
  std::optional<int> Zoom;
  bool Stats = false;
  std::string FrameTimesFile;
  bool Strict = false;
  bool Verbose = false;  // notes of what was chosen at start
  std::optional<int> StartMap;
  // Fights this troop as a battle test and ends.
  std::optional<int> BattleTroop;
  std::optional<std::pair<int, int>> StartPos;
  std::optional<int> LoadSlot;          // --load-slot: start from this save, past the title
  std::vector<SaveRequest> SaveAt;      // --save-at FRAME:SLOT
  std::vector<uint64_t> QuickSaveAt;    // --quick-save-at FRAME
  std::vector<uint64_t> QuickLoadAt;    // --quick-load-at FRAME
  std::vector<RewindRequest> RewindAt;  // --rewind-at FRAME:SECONDS
  std::string Language;                 // --language NAME: a translation in Language/NAME
  std::string TranslationDir;           // --translation DIR
  bool ShowHelp = false;
  bool ShowVersion = false;
  const std::string& Word(size_t i) const;
};

// A request for one frame of the run, as the option was written ("--save-at 900:3").
struct FrameRequest {
  std::string Option;
  uint64_t Frame = 0;
};
std::vector<FrameRequest> FrameRequests(const PlayerOptions& options);
// The requests for frames after `lastFrame`, said in one line; empty when every one was reached.
std::string UnreachedFrameRequests(const PlayerOptions& options, uint64_t lastFrame);

// Throws UsageError with one clear line for an unknown option or a bad value, a request for a
// frame after --frames among them.
PlayerOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace veskan
