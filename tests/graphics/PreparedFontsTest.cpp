// The font worker: every face is asked for before the game needs it, and a glyph asked for
// meanwhile waits its turn instead of racing the worker inside the font library.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <utility>

#include "graphics/PreparedFonts.h"

namespace veskan {
namespace {

using platform::FontFace;
using platform::Glyph12;

struct Seen {
  std::set<std::pair<FontFace, int>> faces;  // face and cell width asked for
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
};

// Draws every character as one ink dot at its code's column; notes what it was asked.
class RecordingFonts : public platform::FontRasterizer {
 public:
  explicit RecordingFonts(Seen& seen) : seen_(seen) {}
  const Glyph12& Glyph(char32_t c, FontFace face, int cellWidth) override {
    if (seen_.inside++ != 0) ++seen_.overlaps;
    seen_.faces.insert({face, cellWidth});
    Glyph12& glyph = glyphs_[c % 64];
    glyph.Ink = {};
    glyph.Ink[0][c % 12] = 1;
    glyph.Found = true;
    --seen_.inside;
    return glyph;
  }
  bool HasBitmapFaces() const override { return true; }

 private:
  Seen& seen_;
  Glyph12 glyphs_[64];
};

TEST(PreparedFonts, AsksForEveryFaceAheadAndNeverRacesTheWorker) {
  Seen seen;
  {
    PreparedFonts fonts(std::make_unique<RecordingFonts>(seen));
    fonts.StartPreparing();
    for (int i = 0; i < 2000; ++i) {
      const Glyph12& glyph = fonts.Glyph(U'a' + i % 26, FontFace::Gothic, 6);
      ASSERT_EQ(glyph.Ink[0][(U'a' + i % 26) % 12], 1);
    }
    EXPECT_TRUE(fonts.HasBitmapFaces());
    while (!fonts.Prepared()) std::this_thread::yield();
  }
  EXPECT_EQ(seen.overlaps, 0);
  const std::set<std::pair<FontFace, int>> every = {
      {FontFace::Gothic, 6}, {FontFace::Gothic, 12}, {FontFace::Mincho, 12}};
  EXPECT_EQ(seen.faces, every);
}

TEST(PreparedFonts, OpensNothingAheadUntilStartedAndStartsOnce) {
  Seen seen;
  {
    PreparedFonts fonts(std::make_unique<RecordingFonts>(seen));
    fonts.Glyph(U'a', FontFace::Gothic, 6);
    EXPECT_EQ(seen.faces, (std::set<std::pair<FontFace, int>>{{FontFace::Gothic, 6}}));
    EXPECT_GT(fonts.WaitsForFaces(), 0u) << "a glyph before the faces were prepared opened one on its frame";
    fonts.StartPreparing();
    fonts.StartPreparing();
    while (!fonts.Prepared()) std::this_thread::yield();
  }
  EXPECT_EQ(seen.faces.size(), 3u);
}

}  // namespace
}  // namespace veskan
