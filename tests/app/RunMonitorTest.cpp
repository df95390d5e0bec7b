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
    monitor.Probe = [this] { return RunMonitor::FrameState{frame, scene, mapId, lookups}; };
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

}  // namespace
}  // namespace veskan
