#include "graphics/PreparedFonts.h"

#include <sys/resource.h>
#include <unistd.h>

namespace veskan {
using platform::FontFace;

namespace {

// One character from each bitmap face the text asks for, in the order text usually needs them:
// half-width letters, half-width kana, the gothic and mincho faces, then a Latin letter the
// Japanese faces lack, which opens the first Unicode face. The outline fallback is left to the
// rare text that needs it: opening it takes longer than the logo shows.
struct Sample {
  char32_t Character;
  FontFace Face;
  int CellWidth;
};
constexpr Sample kSamples[] = {
    {U'A', FontFace::Gothic, 6},       {U'\uFF71', FontFace::Gothic, 6}, {U'\u4E9C', FontFace::Gothic, 12},
    {U'\u4E9C', FontFace::Mincho, 12}, {U'\u0110', FontFace::Gothic, 6},
};

}  // namespace

PreparedFonts::PreparedFonts(Maker make) : make_(std::move(make)), first_(make_()) {}

void PreparedFonts::StartPreparing() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Prepare(); });
}

PreparedFonts::~PreparedFonts() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void PreparedFonts::Prepare() {
  // Behind the frames on a busy machine: nothing waits for this thread.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  // Only this thread touches the font until it is handed over.
  std::unique_ptr<platform::FontRasterizer> fonts = make_();
  for (const Sample& sample : kSamples) {
    if (stop_) return;
    fonts->Glyph(sample.Character, sample.Face, sample.CellWidth);
  }
  fonts->HasBitmapFaces();
  prepared_ = std::move(fonts);
  ready_.store(true, std::memory_order_release);
}

platform::FontRasterizer& PreparedFonts::Current() const {
  if (ready_.load(std::memory_order_acquire)) return *prepared_;
  ++unprepared_;
  return *first_;
}

const platform::Glyph12& PreparedFonts::Glyph(char32_t c, FontFace face, int cellWidth) {
  return Current().Glyph(c, face, cellWidth);
}

bool PreparedFonts::HasBitmapFaces() const { return Current().HasBitmapFaces(); }

}  // namespace veskan
