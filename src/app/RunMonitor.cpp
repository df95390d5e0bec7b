/*
 * Follows a run from the display clock and the main loop, feeding input in and writing hashes,
 * screenshots, timings and statistics out. Start hands out the input of frame 1; from then on
 * OnTick finishes one frame and hands out the input of the next. Two clocks run side by side: the
 * tick numbers hashes, frame times and random input, while runFrame_ also counts settings frames
 * and drives the script and the screenshots. Update work is measured in segments, which AddUpdate
 * gathers for StatsText.
 */
#include "app/RunMonitor.h"

#include <algorithm>
#include <cstdio>

#include "app/Screenshot.h"
#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "base/Errors.h"
#include "game/GameContext.h"
#include "graphics/Display.h"
#include "graphics/ImageCache.h"
#include "graphics/PreparedFonts.h"
#include "input/MultiInput.h"
#include "map/FieldCharacters.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "save/SaveStore.h"
#include "script/MainInterpreter.h"

namespace veskan {

uint64_t HashBoard(const ScreenBoard& board) {
  uint64_t h = 1469598103934665603ull;
  // Each pixel goes in as two bytes, low one first, taken by arithmetic, so the machine's byte
  // order does not matter. The size is not mixed in: 2 by 3 and 3 by 2 boards with the same run of
  // pixels hash alike.
  for (int y = 0; y < board.Height(); ++y) {
    const uint16_t* row = board.ScanLine(y);
    for (int x = 0; x < board.Width(); ++x) {
      h = (h ^ (row[x] & 0xFF)) * 1099511628211ull;
      h = (h ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return h;
}

RunMonitor::RunMonitor(const PlayerOptions& options, Display& display, MultiInput& input)
    : options_(options), display_(display), input_(input) {
  if (!options.InputFile.empty()) script_ = ScriptedInput::Load(options.InputFile);
  if (options.RandomInputSeed) random_.emplace(*options.RandomInputSeed);
  if (!options.RecordInputFile.empty()) recorder_ = std::make_unique<InputRecorder>(options.RecordInputFile);
  // An empty path leaves the stream closed, which OnTick tests with is_open. Binary mode keeps
  // line ends the same on every platform.
  auto open = [](std::ofstream& out, const std::string& path) {
    if (path.empty()) return;
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) throw UsageError(path + ": cannot be written");
  };
  open(hashes_, options.FrameHashesFile);
  open(frameTimes_, options.FrameTimesFile);
}

RunMonitor::~RunMonitor() = default;

void RunMonitor::Start() {
  // OnTick raises runFrame_ before it applies the script, so the events of frame 1 have to be
  // handed out here.
  if (script_ && script_->Apply(1, input_)) display_.SettingsRequested = true;
  if (random_) random_->Apply(1, input_);
}

void RunMonitor::BeginPause() {
  // With frame 10 under way, 11 becomes the first settings frame and gets its events here. The
  // first OnPausedTick finishes 11 and hands out 12; if the screen then closes, OnTick finds 12
  // already applied.
  ++runFrame_;
  if (script_ && script_->Apply(runFrame_, input_)) display_.SettingsRequested = true;
}

void RunMonitor::OnPausedTick() {
  const uint64_t finished = runFrame_++;
  for (const ScreenshotRequest& shot : options_.Screenshots)
    if (shot.Frame == finished) SaveScreenshot(display_.ScreenBoard, shot.Path);
  // A script that never closes the screen still ends.
  if (options_.Frames && finished >= *options_.Frames) throw FrameLimitReached();
  if (script_ && script_->Apply(runFrame_, input_)) display_.SettingsRequested = true;
}

void RunMonitor::OnTick(uint64_t tick) {
  uint64_t finished = tick - 1;
  framesRun_ = finished;
  // The mask is read before any new event is applied, so it still belongs to the finished frame.
  if (recorder_) recorder_->Observe(finished, input_.CurrentMask());
  if (hashes_.is_open()) {
    char line[64];
    std::snprintf(line, sizeof line, "%llu %016llx\n", static_cast<unsigned long long>(finished),
                  static_cast<unsigned long long>(HashBoard(display_.ScreenBoard)));
    hashes_ << line;
  }
  // The last settings frame already handed out the events of the frame about to run.
  if (!resuming_) ++runFrame_;
  // Right after a pause the events of runFrame_ are already out, so the count, the screenshots and
  // the script are skipped for this one tick.
  const bool applied = resuming_;
  resuming_ = false;
  for (const ScreenshotRequest& shot : options_.Screenshots)
    if (!applied && shot.Frame == runFrame_ - 1) SaveScreenshot(display_.ScreenBoard, shot.Path);
  if (frameTimes_.is_open() && display_.PresentedFrames() != lastPresented_) {
    frameTimes_ << finished << " " << display_.Elapsed() << "\n";
    lastPresented_ = display_.PresentedFrames();
  }
  // Closed before the limit can throw, so that the last frame's work still reaches the statistics.
  if (segmentOpen_) CloseSegment();
  if (options_.Frames && finished >= *options_.Frames) throw FrameLimitReached();
  if (!applied && script_ && script_->Apply(runFrame_, input_)) display_.SettingsRequested = true;
  // Not skipped after a pause, as the settings frames feed no random input.
  if (random_) random_->Apply(tick, input_);
  // A frame inside an update: the next one starts here.
  if (updating_) OpenSegment();
}

void RunMonitor::BeginUpdate() {
  updating_ = true;
  // Two ticks inside one update cut it into three segments, each handed to AddUpdate. updating_
  // tells OnTick to open the next one; outside an update it opens none.
  OpenSegment();
}

void RunMonitor::EndUpdate() {
  if (segmentOpen_) CloseSegment();
  updating_ = false;
}

void RunMonitor::OpenSegment() {
  segmentOpen_ = true;
  segmentStart_ = std::chrono::steady_clock::now();
  segmentWaited_ = display_.WaitedMs();
  segmentFrom_ = Probe ? Probe() : FrameState{};
}

void RunMonitor::CloseSegment() {
  segmentOpen_ = false;
  const FrameState to = Probe ? Probe() : FrameState{};
  FrameWork work;
  work.Frame = segmentFrom_.Frame;
  // Time the display spent waiting is taken out: 20 ms on the clock with 14 ms waited counts as 6
  // ms of work.
  work.Ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - segmentStart_).count() -
      (display_.WaitedMs() - segmentWaited_);
  work.SceneFrom = segmentFrom_.Scene;
  work.SceneTo = to.Scene;
  work.MapFrom = segmentFrom_.MapId;
  work.MapTo = to.MapId;
  work.ResourceLookups = to.ResourceLookups - segmentFrom_.ResourceLookups;
  const WorkCounts& a = segmentFrom_.Work;
  const WorkCounts& b = to.Work;
  // Filled by position, so the order here must match the fields of WorkCounts. The counts are
  // unsigned and must not fall between two probes, or the differences wrap.
  work.Work = {b.Saves - a.Saves,         b.MusicLoads - a.MusicLoads,       b.SoundLoads - a.SoundLoads,
               b.FontWaits - a.FontWaits, b.PageRefreshes - a.PageRefreshes, b.CommandsRun - a.CommandsRun};
  AddUpdate(work);
}

void RunMonitor::AddUpdateTime(double ms) {
  updateTotal_ += ms;
  updateWorst_ = std::max(updateWorst_, ms);
  ++updates_;
}

void RunMonitor::AddUpdate(const FrameWork& work) {
  AddUpdateTime(work.Ms);
  if (work.MapTo != work.MapFrom) mapEntries_.push_back(work);
  // Map entries are recorded above this return, so quick ones are listed too. With 9, 7, 5, 4 and
  // 3 ms kept, a new 5 goes in after the old 5 and the 3 drops out.
  if (worst_.size() == kWorstKept && work.Ms <= worst_.back().Ms) return;
  auto at = std::find_if(worst_.begin(), worst_.end(), [&](const FrameWork& w) { return work.Ms > w.Ms; });
  worst_.insert(at, work);
  if (worst_.size() > kWorstKept) worst_.pop_back();
}

void RunMonitor::AddDrawTime(double ms) {
  drawTotal_ += ms;
  drawWorst_ = std::max(drawWorst_, ms);
  ++draws_;
}

std::string RunMonitor::StatsText() const {
  char text[512];
  // Both frame counts are unsigned, so the skipped count below is held at 0 when more frames were
  // drawn than run.
  uint64_t presented = display_.PresentedFrames();
  std::snprintf(text, sizeof text,
                "frames run: %llu\nframes drawn: %llu\nframes skipped: %llu\n"
                "update: mean %.3f ms, worst %.3f ms\ndraw: mean %.3f ms, worst %.3f ms\n",
                static_cast<unsigned long long>(framesRun_), static_cast<unsigned long long>(presented),
                static_cast<unsigned long long>(framesRun_ > presented ? framesRun_ - presented : 0),
                updates_ ? updateTotal_ / updates_ : 0.0, updateWorst_, draws_ ? drawTotal_ / draws_ : 0.0,
                drawWorst_);
  std::string out = text;
  // Map entries take the pictures decoded while the screen was erased.
  out += "images decoded ahead and used: " + std::to_string(SharedImageCache().PrefetchHits()) + "\n";
  out += "images asked for ahead and used: " + std::to_string(SharedImageCache().AskedAheadLoads()) +
         ", decoded unasked: " + std::to_string(SharedImageCache().UnaskedDecodes()) + "\n";
  out += "map entries:";
  for (const FrameWork& w : mapEntries_)
    out += " " + std::to_string(w.MapFrom) + " -> " + std::to_string(w.MapTo) + " at frame " +
           std::to_string(w.Frame) + ";";
  out += mapEntries_.empty() ? " none\n" : "\n";
  if (!worst_.empty()) out += "slowest updates:\n";
  for (const FrameWork& w : worst_) {
    char line[64];
    std::snprintf(line, sizeof line, "  frame %llu: %.3f ms", static_cast<unsigned long long>(w.Frame), w.Ms);
    out += line + DescribeWork(w) + "\n";
  }
  return out;
}

RunMonitor::WorkCounts RunMonitor::CountWork(const GameContext& game) {
  // A part of the game that is absent leaves its counts at 0, as does a Fonts object that is not a
  // PreparedFonts.
  WorkCounts counts;
  if (game.Saves) counts.Saves = game.Saves->WritesStarted();
  if (AudioSystem* audio = game.Audio ? game.Audio->System() : nullptr) {
    counts.MusicLoads = audio->MusicLoads;
    counts.SoundLoads = audio->SoundLoads;
  }
  if (const auto* fonts = dynamic_cast<const PreparedFonts*>(game.Fonts))
    counts.FontWaits = fonts->WaitsForFaces();
  if (const FieldScene* field = FieldSceneOf(game); field && field->World().Characters)
    counts.PageRefreshes = field->World().Characters->PageRefreshes;
  if (game.Interpreter) counts.CommandsRun = game.Interpreter->CommandsRun;
  return counts;
}

std::string RunMonitor::DescribeWork(const FrameWork& w) {
  // Each item brings its own leading comma, so StatsText can join the result straight on to the
  // time: one save and two sound loads give ", a save, 2 sound loads", and no work gives an empty
  // string.
  std::string what;
  auto count = [&](uint64_t n, const char* one, const char* many) {
    if (n == 1) what += std::string(", ") + one;
    if (n > 1) what += ", " + std::to_string(n) + " " + many;
  };
  count(w.Work.Saves, "a save", "saves");
  if (w.MapTo != w.MapFrom)
    what += ", map entry (" + std::to_string(w.MapFrom) + " -> " + std::to_string(w.MapTo) + ")";
  if (w.SceneTo != w.SceneFrom)
    what += ", scene change (" + std::to_string(w.SceneFrom) + " -> " + std::to_string(w.SceneTo) + ")";
  count(w.Work.MusicLoads, "a music load", "music loads");
  count(w.Work.SoundLoads, "a sound load", "sound loads");
  if (w.Work.FontWaits > 0) what += ", a font opened";
  if (w.ResourceLookups > 0) what += ", " + std::to_string(w.ResourceLookups) + " resource lookups";
  count(w.Work.PageRefreshes, "pages refreshed", "page refreshes");
  if (w.Work.CommandsRun > 0) what += ", " + std::to_string(w.Work.CommandsRun) + " event commands run";
  return what;
}

void RunMonitor::Finish() {
  if (recorder_) recorder_->Save();
  if (options_.Stats) std::fputs(StatsText().c_str(), stderr);
  hashes_.flush();
  frameTimes_.flush();
}

}  // namespace veskan
