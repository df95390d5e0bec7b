// The lists of --stats from updates of known cost: the slowest five, slowest first and named by
// what they did, and every map entry in order however fast it was.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/RunMonitor.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

// A monitor fed by hand: no clock is read.
struct Rig {
  platform::Platform platform = platform::CreateHeadlessPlatform();
  MultiInput input;
  Display display{platform, input};
  PlayerOptions options;
  RunMonitor monitor{options, display, input};
};

TEST(RunMonitorLists, SlowestUpdatesAreNamedAndEveryMapEntryIsListed) {
  Rig rig;
  RunMonitor& monitor = rig.monitor;
  struct Update {
    uint64_t frame;
    double ms;
    int32_t mapFrom, mapTo;
  } updates[] = {
      {10, 1.0, 0, 0}, {11, 9.0, 0, 1}, {12, 2.0, 1, 1}, {13, 3.0, 1, 1},
      {14, 8.0, 1, 1}, {15, 0.5, 1, 2}, {16, 4.0, 2, 2}, {17, 5.0, 2, 2},
  };
  for (const Update& u : updates) {
    RunMonitor::FrameWork w;
    w.Frame = u.frame;
    w.Ms = u.ms;
    w.MapFrom = u.mapFrom;
    w.MapTo = u.mapTo;
    monitor.AddUpdate(w);
  }
  const std::string stats = monitor.StatsText();
  EXPECT_NE(stats.find("slowest updates:\n"
                       "  frame 11: 9.000 ms, map entry (0 -> 1)\n"
                       "  frame 14: 8.000 ms\n"
                       "  frame 17: 5.000 ms\n"
                       "  frame 16: 4.000 ms\n"
                       "  frame 13: 3.000 ms\n"),
            std::string::npos)
      << stats;
  // The quick entry of frame 15 is not among the slowest, yet listed.
  EXPECT_NE(stats.find("map entries: 0 -> 1 at frame 11; 1 -> 2 at frame 15;\n"), std::string::npos) << stats;
}

TEST(RunMonitorLists, ARunWithoutMapEntriesSaysSo) {
  Rig rig;
  EXPECT_NE(rig.monitor.StatsText().find("map entries: none\n"), std::string::npos)
      << rig.monitor.StatsText();
}

}  // namespace
}  // namespace veskan
