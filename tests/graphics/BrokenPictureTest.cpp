// A battle animation whose picture is there but does not decode plays without it, with one
// warning; --strict makes it an error, as it does for a missing picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/AnimationRecord.h"
#include "data/ResourceLocator.h"
#include "graphics/AnimationGraphic.h"

namespace veskan {
namespace {
namespace fs = std::filesystem;

class BrokenPicture : public ::testing::Test {
 protected:
  BrokenPicture() {
    fs::create_directories(dir_ / "Battle");
    std::ofstream(dir_ / "Battle" / "Sparks.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    animation_.Reset();
    animation_.Graphic = "Sparks";
    animation_.Frames.ResetToCount(2);
    Log::SetQuiet(true);
    Log::ResetOnce();
  }
  ~BrokenPicture() override {
    Log::SetStrict(false);
    Log::SetQuiet(false);
    fs::remove_all(dir_);
  }
  fs::path dir_ = fs::temp_directory_path() / ("veskan_broken_picture_" + std::to_string(::getpid()));
  ResourceLocator locator_{dir_, {}};
  AnimationRecord animation_;
};

TEST_F(BrokenPicture, AnimationPlaysWithoutItAndStrictModeStops) {
  AnimationGraphic graphic;
  graphic.SetLocator(&locator_);
  EXPECT_NO_THROW(graphic.SetAnimation(&animation_, false, false));
  EXPECT_EQ(graphic.NormalSheet.Width(), 0);

  Log::SetStrict(true);
  Log::ResetOnce();
  AnimationGraphic strict;
  strict.SetLocator(&locator_);
  EXPECT_THROW(strict.SetAnimation(&animation_, false, false), GameError);
}

}  // namespace
}  // namespace veskan
