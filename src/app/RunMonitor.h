#pragma once
// What the player watches and writes frame by frame for tests and game makers: scripted and
// recorded input, the frame limit, frame hashes, screenshots, frame times and statistics.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/RandomInput.h"
#include "app/ScriptedInput.h"

namespace veskan {

struct GameContext;
class ScreenBoard;
class MultiInput;
class Display;

// FNV-1a over the board's pixels: equal pictures, equal hashes, run after run.
uint64_t HashBoard(const ScreenBoard& board);

class RunMonitor {
 public:
  RunMonitor(const PlayerOptions& options, Display& display, MultiInput& input);
  ~RunMonitor();

  // The last frame of the run so far, as --screenshot-at and the other requests count them.
  uint64_t LastFrame() const { return runFrame_ - 1; }
  // The first frame's scripted events, before the game starts.
  void Start();
  // Every tick of the display clock: `tick` is the frame about to run.
  void OnTick(uint64_t tick);
  // Every frame of the settings screen: the script and the screenshots go on (counted in run
  // frames), the game's hashes and recorded input do not.
  void OnPausedTick();
  // Around the settings screen: its first frame is the run's next one, and the game's first
  // frame after it follows its last.
  void BeginPause();
  void EndPause() { resuming_ = true; }
  // Running counts of the work a slow update may have done, read at each frame boundary.
  struct WorkCounts {
    uint64_t Saves = 0;          // saves started
    uint64_t MusicLoads = 0;     // music files read and started
    uint64_t SoundLoads = 0;     // sound files read and decoded
    uint64_t FontWaits = 0;      // glyphs that waited for a face to open
    uint64_t PageRefreshes = 0;  // times every map event took its page again
    uint64_t CommandsRun = 0;    // event commands the main interpreter ran
  };
  // What one frame's update did, so that --stats can say where a slow frame came from.
  struct FrameWork {
    uint64_t Frame = 0;
    double Ms = 0;
    int SceneFrom = 0, SceneTo = 0;
    int32_t MapFrom = 0, MapTo = 0;
    uint64_t ResourceLookups = 0;
    WorkCounts Work;  // done within the frame
  };
  static constexpr int kWorstKept = 5;
  // Where the game is, read at each frame boundary.
  struct FrameState {
    uint64_t Frame = 0;
    int Scene = 0;
    int32_t MapId = 0;
    uint64_t ResourceLookups = 0;
    WorkCounts Work;  // so far
  };
  // The words of --stats for one frame's work ("a save, 2 sound loads, ...").
  static std::string DescribeWork(const FrameWork& work);
  // The running game's counts.
  static WorkCounts CountWork(const GameContext& game);
  std::function<FrameState()> Probe;
  // Around the main loop's update. An update that runs frames of its own (a fade, a screen
  // transition, a wait) counts as one frame of work per shown frame: a transition of forty
  // frames is forty frames, each with its own cost, not one slow one.
  void BeginUpdate();
  void EndUpdate();
  // Timing of the main loop's update and draw, for --stats.
  void AddUpdateTime(double ms);
  void AddUpdate(const FrameWork& work);
  void AddDrawTime(double ms);
  void Finish();  // writes the files that are written at exit
  std::string StatsText() const;

 private:
  const PlayerOptions& options_;
  Display& display_;
  MultiInput& input_;
  std::optional<ScriptedInput> script_;
  std::optional<RandomInput> random_;
  std::unique_ptr<InputRecorder> recorder_;
  std::ofstream hashes_;
  std::ofstream frameTimes_;
  uint64_t lastPresented_ = 0;
  uint64_t framesRun_ = 0;
  uint64_t runFrame_ = 1;  // the script's and screenshots' clock: game frames and settings frames
  bool resuming_ = false;
  double updateTotal_ = 0, updateWorst_ = 0, drawTotal_ = 0, drawWorst_ = 0;
  uint64_t updates_ = 0, draws_ = 0;
  // The slowest updates, slowest first.
  std::vector<FrameWork> worst_;
  // Every update that entered a map, in order: the same list on any machine, unlike worst_.
  std::vector<FrameWork> mapEntries_;
  // The update's frame under way: since when, the display's waiting then, and the game's state.
  void OpenSegment();
  void CloseSegment();
  bool updating_ = false;
  bool segmentOpen_ = false;
  std::chrono::steady_clock::time_point segmentStart_;
  double segmentWaited_ = 0;
  FrameState segmentFrom_;
};

}  // namespace veskan
