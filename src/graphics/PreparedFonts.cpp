#include "graphics/PreparedFonts.h"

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

PreparedFonts::PreparedFonts(std::unique_ptr<platform::FontRasterizer> fonts) : fonts_(std::move(fonts)) {}

void PreparedFonts::StartPreparing() {
  if (!worker_.joinable() && !prepared_) worker_ = std::thread([this] { Prepare(); });
}

PreparedFonts::~PreparedFonts() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void PreparedFonts::Prepare() {
  for (const Sample& sample : kSamples) {
    if (stop_) return;
    std::lock_guard lock(mutex_);
    fonts_->Glyph(sample.Character, sample.Face, sample.CellWidth);
  }
  std::lock_guard lock(mutex_);
  fonts_->HasBitmapFaces();
  prepared_ = true;
}

void PreparedFonts::CountWait() const {
  if (!prepared_) ++waits_;
}

const platform::Glyph12& PreparedFonts::Glyph(char32_t c, FontFace face, int cellWidth) {
  CountWait();
  std::lock_guard lock(mutex_);
  return fonts_->Glyph(c, face, cellWidth);
}

bool PreparedFonts::HasBitmapFaces() const {
  CountWait();
  std::lock_guard lock(mutex_);
  return fonts_->HasBitmapFaces();
}

}  // namespace veskan
