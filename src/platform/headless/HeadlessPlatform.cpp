/*
 * Assembles a Platform from the headless video, clock and message box and marks it as headless.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace veskan::platform {

Platform CreateHeadlessPlatform() {
  Platform p;
  p.video = std::make_unique<HeadlessVideo>();
  p.clock = std::make_unique<HeadlessClock>();
  p.messageBox = std::make_unique<HeadlessMessageBox>();
  p.headless = true;
  return p;
}

}  // namespace veskan::platform
