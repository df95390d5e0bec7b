// The window's zoom key steps through every zoom --zoom takes, then starts again.
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan {
namespace {

TEST(ZoomKey, StepsOneToFourAndRoundAgain) {
  test::Harness h("zoomkey");
  auto& video = static_cast<platform::HeadlessVideo&>(*h.platform.video);
  Display& d = h.Display();
  d.InMain = true;
  d.SetZoomFactor(1);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::KeyDown;
    e.key = platform::Key::F5;
    video.Push(e);
    d.WaitFrame();
    seen.push_back(video.Zoom());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
}

}  // namespace
}  // namespace veskan
