#include "platform/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "base/Log.h"

namespace veskan::platform {
namespace {

constexpr int kBaseline = 10;  // the 12-pixel faces have 10 pixels above the baseline

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FirstExisting(std::initializer_list<const char*> names) {
  static const char* const kFolders[] = {"/usr/share/fonts/X11/misc/",
                                         "/usr/local/share/fonts/X11/misc/",
                                         "/usr/share/fonts/truetype/wqy/",
                                         "/usr/share/fonts/opentype/ipafont-gothic/",
                                         "/usr/share/fonts/opentype/ipafont-mincho/",
                                         "/usr/share/fonts/truetype/"};
  for (const char* folder : kFolders)
    for (const char* name : names)
      if (std::string path = std::string(folder) + name; FileExists(path)) return path;
  return {};
}

void Warn(const std::string& text) { Log::WarnOnce(text, text); }

// Unicode to a JIS X 0208 row/cell code (0x2121..0x7E7E), 0 when the character is not in it.
class JisMapper {
 public:
  JisMapper() {
    // The Microsoft variant first: it maps the characters cp932 decodes to (U+FF5E, U+2225...).
    for (const char* name : {"EUC-JP-MS", "EUC-JP"}) {
      cd_ = iconv_open(name, "UTF-32LE");
      if (cd_ != reinterpret_cast<iconv_t>(-1)) return;
    }
  }
  ~JisMapper() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  JisMapper(const JisMapper&) = delete;
  JisMapper& operator=(const JisMapper&) = delete;

  unsigned Map(char32_t c) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return 0;
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    unsigned char out[8] = {};
    char* inp = reinterpret_cast<char*>(in);
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 4, outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
    if (sizeof out - outLeft != 2 || out[0] < 0xA1 || out[1] < 0xA1) return 0;
    return (static_cast<unsigned>(out[0] - 0x80) << 8) | (out[1] - 0x80);
  }

 private:
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// Characters with no ink: a face that lacks them must not turn them into boxes.
bool IsBlank(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200F) || c == 0xFEFF;
}

// A face named at start-up and opened when a glyph first needs it: opening the compressed
// bitmap faces and the CJK collection is most of a launch's time, and most text needs only the
// half-width face.
struct LazyFace {
  std::string Path;
  const char* What = nullptr;
  bool BestStrike = false;  // a collection: the face with a 12-pixel strike
  bool Tried = false;
  FT_Face Face = nullptr;
};

class FreeTypeRasterizer final : public FontRasterizer {
 public:
  FreeTypeRasterizer(const std::string& halfWidth, const std::string& halfKana, const std::string& gothic,
                     const std::string& mincho, const std::string& fallback,
                     const std::vector<std::string>& unicodeFaces) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      Warn("the font library could not be started; text will not be drawn");
      return;
    }
    // A missing file is said at once; one that does not open, when it is first needed.
    auto name = [&](LazyFace& face, const std::string& path, const char* what) {
      face.Path = path;
      face.What = what;
      if (!FileExists(path)) {
        Warn(std::string("no ") + what + " was found" + (path.empty() ? "" : ": " + path));
        face.Tried = true;
      }
    };
    name(half_, halfWidth, "half-width 12-pixel font");
    name(kana_, halfKana, "half-width kana 12-pixel font");
    name(gothic_, gothic, "12-pixel gothic font");
    name(mincho_, mincho, "12-pixel mincho font");
    for (const std::string& path : unicodeFaces) {
      chain_.emplace_back();
      name(chain_.back(), path, "12-pixel Unicode font");
    }
    name(fallback_, fallback, "CJK fallback font");
    fallback_.BestStrike = true;
  }
  ~FreeTypeRasterizer() override {
    for (LazyFace& f : chain_)
      if (f.Face) FT_Done_Face(f.Face);
    for (LazyFace* f : {&half_, &kana_, &gothic_, &mincho_, &fallback_})
      if (f->Face) FT_Done_Face(f->Face);
    if (library_) FT_Done_FreeType(library_);
  }

  const Glyph12& Glyph(char32_t c, FontFace face, int cellWidth) override {
    cellWidth = cellWidth <= 6 ? 6 : 12;
    uint64_t key = (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(cellWidth) << 32) | c;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    Glyph12& glyph = cache_[key];
    Render(c, face, cellWidth, glyph);
    return glyph;
  }

  bool HasBitmapFaces() const override { return Get(half_) && Get(gothic_); }

 private:
  FT_Face Get(LazyFace& face) const {
    if (!face.Tried) {
      face.Tried = true;
      face.Face = face.BestStrike ? OpenBestFallback(face.Path) : Open(face.Path, 0, face.What);
    }
    return face.Face;
  }

  FT_Face Open(const std::string& path, int index, const char* what) const {
    if (!library_) return nullptr;
    if (!FileExists(path)) {
      if (what) Warn(std::string("no ") + what + " was found" + (path.empty() ? "" : ": " + path));
      return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0) {
      if (what) Warn(std::string("the ") + what + " could not be opened: " + path);
      return nullptr;
    }
    if (face->num_charmaps > 0 && face->charmap == nullptr) FT_Set_Charmap(face, face->charmaps[0]);
    if (FT_Set_Pixel_Sizes(face, 0, 12) != 0 && face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    return face;
  }

  // In a collection, the face with a 12-pixel bitmap strike draws far cleaner than an outline
  // rendered without anti-aliasing; the first face otherwise.
  FT_Face OpenBestFallback(const std::string& path) const {
    FT_Face first = Open(path, 0, "CJK fallback font");
    if (!first) return nullptr;
    const long faces = first->num_faces;
    for (long i = 0; i < faces && i < 8; ++i) {
      FT_Face face = i == 0 ? first : Open(path, static_cast<int>(i), nullptr);
      if (!face) continue;
      for (int k = 0; k < face->num_fixed_sizes; ++k)
        if (face->available_sizes[k].height == 12) {
          if (face != first) FT_Done_Face(first);
          FT_Select_Size(face, k);
          return face;
        }
      if (face != first) FT_Done_Face(face);
    }
    return first;
  }

  // Draws the face's glyph with its baseline at row 10, then fits its ink into the cell: moved
  // left or right when it hangs out, narrowed when it is wider, so that it never reaches into
  // the neighbouring character.
  static bool Blit(FT_Face face, unsigned code, int cellWidth, Glyph12& glyph) {
    if (!face) return false;
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
      return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    constexpr int kScratch = 32, kOrigin = 8;  // room for ink left of 0 and right of the cell
    uint8_t scratch[12][kScratch] = {};
    int minX = kScratch, maxX = -1;
    const int left = face->glyph->bitmap_left + kOrigin;
    const int top = kBaseline - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      int y = top + static_cast<int>(row);
      if (y < 0 || y >= 12) continue;
      const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        int x = left + static_cast<int>(col);
        if (x < 0 || x >= kScratch) continue;
        bool ink =
            bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[col >> 3] >> (7 - (col & 7))) & 1 : src[col] >= 128;
        if (!ink) continue;
        scratch[y][x] = 1;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
    glyph.Found = true;
    if (maxX < 0) return true;
    const int inkWidth = maxX - minX + 1;
    int shift = kOrigin;  // scratch column shift + j = glyph column j
    if (minX < kOrigin) shift = minX;
    else if (maxX - kOrigin >= cellWidth) shift = std::min(minX, maxX - cellWidth + 1);
    for (int y = 0; y < 12; ++y)
      for (int x = minX; x <= maxX; ++x) {
        if (!scratch[y][x]) continue;
        int j = inkWidth <= cellWidth ? x - shift : (x - minX) * cellWidth / inkWidth;
        if (j >= 0 && j < cellWidth) glyph.Ink[y][j] = 1;
      }
    return true;
  }

  static void DrawBox(int cellWidth, Glyph12& glyph) {
    for (int x = 1; x < cellWidth - 1; ++x) glyph.Ink[2][x] = glyph.Ink[10][x] = 1;
    for (int y = 2; y <= 10; ++y) glyph.Ink[y][1] = glyph.Ink[y][cellWidth - 2] = 1;
  }

  void Render(char32_t c, FontFace face, int cellWidth, Glyph12& glyph) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return;
    if (c < 0x100 && Blit(Get(half_), c, cellWidth, glyph)) return;
    if (c >= 0xFF61 && c <= 0xFF9F && Blit(Get(kana_), c - 0xFF61 + 0xA1, cellWidth, glyph)) return;
    // A one-byte character is half-width: the Unicode faces draw Greek and Cyrillic that way,
    // where the Japanese faces have only full-width forms.
    const bool half = cellWidth == 6;
    if (half)
      for (LazyFace& f : chain_)
        if (Blit(Get(f), c, cellWidth, glyph)) return;
    if (unsigned jis = jis_.Map(c)) {
      const bool mincho = face == FontFace::Mincho && Get(mincho_);
      LazyFace& first = mincho ? mincho_ : gothic_;
      if (Blit(Get(first), jis, cellWidth, glyph)) return;
      if (Blit(Get(mincho ? gothic_ : mincho_), jis, cellWidth, glyph)) return;
    }
    if (!half)
      for (LazyFace& f : chain_)
        if (Blit(Get(f), c, cellWidth, glyph)) return;
    if (Blit(Get(fallback_), c, cellWidth, glyph)) return;
    if (IsBlank(c)) {
      glyph.Found = true;
      return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    Log::WarnOnce(std::string("glyph:") + code,
                  std::string("no installed font has the character ") + code + "; it is drawn as a box");
    DrawBox(cellWidth, glyph);
  }

  FT_Library library_ = nullptr;
  // Mutable: a face opened on first use is still the same rasterizer's.
  mutable LazyFace half_, kana_, gothic_, mincho_, fallback_;
  mutable std::vector<LazyFace> chain_;
  JisMapper jis_;
  std::unordered_map<uint64_t, Glyph12> cache_;
};

}  // namespace

std::unique_ptr<FontRasterizer> FontRasterizer::Create() {
  return CreateFrom(FirstExisting({"shnm6x12a.pcf.gz", "shnm6x12a.pcf"}),
                    FirstExisting({"shnm6x12r.pcf.gz", "shnm6x12r.pcf"}),
                    FirstExisting({"shnmk12.pcf.gz", "shnmk12.pcf"}),
                    FirstExisting({"shnmk12min.pcf.gz", "shnmk12min.pcf"}),
                    FirstExisting({"wqy-zenhei.ttc", "ipag.ttf", "ipagp.ttf"}),
                    {FirstExisting({"b12.pcf.gz", "b12.pcf"}), FirstExisting({"wenquanyi_9pt.pcf", "wenquanyi_9pt.pcf.gz"}),
                     FirstExisting({"h12.pcf.gz", "h12.pcf"}), FirstExisting({"f12.pcf.gz", "f12.pcf"})});
}

std::unique_ptr<FontRasterizer> FontRasterizer::CreateFrom(const std::string& halfWidth,
                                                           const std::string& halfKana,
                                                           const std::string& gothic,
                                                           const std::string& mincho,
                                                           const std::string& fallback,
                                                           const std::vector<std::string>& unicodeFaces) {
  return std::make_unique<FreeTypeRasterizer>(halfWidth, halfKana, gothic, mincho, fallback, unicodeFaces);
}

}  // namespace veskan::platform
