// --stats counts work per shown frame: an update that runs frames of its own (a fade, a screen
// transition) is as many frames, and the one that entered the map says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunMonitor.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

struct MonitorRig {
  MonitorRig()
      : platform(platform::CreateHeadlessPlatform()),
        display(platform, input),
        monitor(options, display, input) {
    display.OnTick = [this](uint64_t tick) { monitor.OnTick(tick); };
    monitor.Probe = [this] { return RunMonitor::FrameState{frame, scene, mapId, lookups, work}; };
  }
  platform::Platform platform;
  MultiInput input;
  Display display;
  PlayerOptions options;
  RunMonitor monitor;
  uint64_t frame = 1;
  int scene = 6;
  int32_t mapId = 0;
  uint64_t lookups = 0;
  RunMonitor::WorkCounts work;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(RunMonitorStats, AnUpdateWithFramesOfItsOwnCountsEachFrame) {
  MonitorRig rig;
  rig.monitor.BeginUpdate();
  // Two frames of fading out, the map loaded, then the new scene's first frame.
  rig.display.WaitFrame();
  rig.display.WaitFrame();
  rig.mapId = 4;
  rig.scene = 0;
  rig.lookups = 7;
  rig.monitor.EndUpdate();
  const std::string stats = rig.monitor.StatsText();
  EXPECT_EQ(Count(stats, "  frame 1: "), 3u) << stats;
  EXPECT_EQ(Count(stats, "map entry (0 -> 4), scene change (6 -> 0), 7 resource lookups"), 1u) << stats;
}

TEST(RunMonitorStats, AnUpdateWithoutFramesOfItsOwnIsOneFrame) {
  MonitorRig rig;
  for (int i = 0; i < 3; ++i) {
    rig.monitor.BeginUpdate();
    if (i == 1) rig.mapId = 2;
    rig.monitor.EndUpdate();
    rig.display.WaitFrame();  // the main loop's own wait: no update is open
    ++rig.frame;
  }
  const std::string stats = rig.monitor.StatsText();
  EXPECT_EQ(Count(stats, "  frame "), 3u) << stats;
  EXPECT_EQ(Count(stats, "  frame 2: "), 1u) << stats;
  EXPECT_NE(stats.find("map entry (0 -> 2)"), std::string::npos) << stats;
}

// Each kind of work done within an update is named on its line, counted when it can be more than
// one; work done outside it (before BeginUpdate) is not the update's.
TEST(RunMonitorStats, TheSlowestUpdatesNameTheWorkTheyDid) {
  using W = RunMonitor::WorkCounts;
  struct Case {
    const char* name;
    W before, after;
    const char* says;
  } cases[] = {
      {"a save", {}, {1, 0, 0, 0, 0, 0}, "a save"},
      {"music", {}, {0, 1, 0, 0, 0, 0}, "a music load"},
      {"sounds", {}, {0, 0, 3, 0, 0, 0}, "3 sound loads"},
      {"a font", {}, {0, 0, 0, 12, 0, 0}, "a font opened"},
      {"pages", {}, {0, 0, 0, 0, 1, 0}, "pages refreshed"},
      {"many pages", {}, {0, 0, 0, 0, 4, 0}, "4 page refreshes"},
      {"commands", {}, {0, 0, 0, 0, 0, 250}, "250 event commands run"},
      {"earlier work", {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 6, 5}, "pages refreshed"},
  };
  for (const Case& c : cases) {
    MonitorRig rig;
    rig.work = c.before;
    rig.monitor.BeginUpdate();
    rig.work = c.after;
    rig.monitor.EndUpdate();
    const std::string stats = rig.monitor.StatsText();
    const std::string line = stats.substr(stats.find("  frame 1: "));
    EXPECT_NE(line.find(std::string(" ms, ") + c.says + "\n"), std::string::npos) << c.name << ": " << line;
  }
}

}  // namespace
}  // namespace veskan
