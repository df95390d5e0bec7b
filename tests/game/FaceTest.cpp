// The message face: one 48 x 48 face cut from a face set, mirrored on request.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/SystemState.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

TEST(MessageFace, CutsTheNumberedFaceAndMirrorsIt) {
  auto dir = std::filesystem::temp_directory_path() / "veskan-face-test";
  // The directory name is fixed, so files left by a run that stopped midway are removed before the
  // set is written.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "FaceSet");
  // Face n is index n + 1, with a marker pixel of index 99 at its top-left corner.
  DecodedImage set;
  set.Width = set.Height = 192;
  set.Pixels.resize(192 * 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) set.Pixels[y * 192 + x] = static_cast<uint8_t>(1 + x / 48 + 4 * (y / 48));
  // Runs after the fill so that the markers overwrite it. Face 6 sits in row 1, column 2, which
  // puts its marker at x 96, y 48.
  for (int n = 0; n < 16; ++n) set.Pixels[(n / 4) * 48 * 192 + (n % 4) * 48] = 99;
  WritePngFile((dir / "FaceSet" / "heroes.png").string(), set);
  ResourceLocator locator(dir, {});
  SystemServices services;
  services.Locator = &locator;
  Log::SetQuiet(true);
  SystemState system;
  system.Connect(services);

  struct Case {
    int index;
    bool mirrored;
    int at00, at470;
  };
  // The two ends of the top row tell the orientations apart: face 5 reads 99 then 6, while face 6,
  // mirrored, reads 7 then 99. Indexes -1 and 16 lie just outside the 16 faces and must give a
  // cleared face.
  const Case cases[] = {{0, false, 99, 1}, {5, false, 99, 6}, {15, false, 99, 16},
                        {6, true, 7, 99},  {-1, false, 0, 0}, {16, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    system.FaceName = "heroes";
    system.FaceIndex = c.index;
    system.FaceMirrored = c.mirrored;
    system.LoadFace();
    EXPECT_EQ(system.FaceSheet().Pixel(0, 0), c.at00);
    EXPECT_EQ(system.FaceSheet().Pixel(47, 0), c.at470);
  }
  system.FaceName.clear();
  system.LoadFace();
  EXPECT_EQ(system.FaceSheet().Pixel(10, 10), 0);
  Log::SetQuiet(false);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veskan
