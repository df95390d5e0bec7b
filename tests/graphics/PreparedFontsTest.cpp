// The font worker: it opens every face in a font of its own and hands it over when ready; the
// frames meanwhile use a font that opens faces when asked, never one the worker is using.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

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

struct TwoFonts {
  Seen first, prepared;
  int made = 0;
  PreparedFonts::Maker Maker() {
    return [this] { return std::make_unique<RecordingFonts>(made++ == 0 ? first : prepared); };
  }
};

TEST(PreparedFonts, HandsOverAFontWithEveryFaceOpenWithoutSharingOne) {
  TwoFonts two;
  {
    PreparedFonts fonts(two.Maker());
    const Glyph12& early = fonts.Glyph(U'a', FontFace::Gothic, 6);
    fonts.StartPreparing();
    fonts.StartPreparing();
    for (int i = 0; !fonts.Prepared(); ++i) {
      const char32_t c = U'a' + i % 26;
      ASSERT_EQ(fonts.Glyph(c, FontFace::Gothic, 6).Ink[0][c % 12], 1);
    }
    EXPECT_GT(fonts.WaitsForFaces(), 0u);
    const uint64_t before = fonts.WaitsForFaces();
    fonts.Glyph(U'b', FontFace::Mincho, 12);
    EXPECT_EQ(fonts.WaitsForFaces(), before) << "the prepared font drew it";
    EXPECT_EQ(early.Ink[0][U'a' % 12], 1) << "a glyph of the first font outlives the hand-over";
  }
  EXPECT_EQ(two.made, 2);
  EXPECT_EQ(two.first.overlaps + two.prepared.overlaps, 0);
  EXPECT_EQ(two.first.faces, (std::set<std::pair<FontFace, int>>{{FontFace::Gothic, 6}}));
  EXPECT_EQ(two.prepared.faces, (std::set<std::pair<FontFace, int>>{
                                    {FontFace::Gothic, 6}, {FontFace::Gothic, 12}, {FontFace::Mincho, 12}}));
}

TEST(PreparedFonts, NothingIsOpenedAheadUntilStarted) {
  TwoFonts two;
  {
    PreparedFonts fonts(two.Maker());
    fonts.Glyph(U'a', FontFace::Gothic, 6);
    EXPECT_FALSE(fonts.Prepared());
  }
  EXPECT_EQ(two.made, 1);
}

}  // namespace
}  // namespace veskan
